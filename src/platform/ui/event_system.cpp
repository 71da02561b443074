#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_draw_list.h"

namespace Platform {
namespace {

constexpr double kDoubleClickSeconds = 0.3;
constexpr int kButtonCount = 3;

std::vector<EventSystem*>& EnabledSystems() {
    // Not run state: a list of live objects, which leave it when they go.
    static std::vector<EventSystem*> systems;
    return systems;
}

template <class Handler>
bool HasHandler(const GameObject& object) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Behaviour& component = object.ComponentAt(i);
        if (component.IsActiveAndEnabled() && dynamic_cast<Handler*>(&component) != nullptr) {
            return true;
        }
    }
    return false;
}

// The first object from `start` up with an active, enabled Handler.
template <class Handler>
GameObject* HandlerObject(GameObject* start) {
    for (GameObject* node = start; node != nullptr; node = node->Parent()) {
        if (HasHandler<Handler>(*node)) return node;
    }
    return nullptr;
}

// Calls every active, enabled Handler on `target`. Handlers may add or destroy components and
// objects, so the list is taken first and each one re-checked before its call.
template <class Handler, class Call>
void Execute(GameObject* target, Call&& call) {
    if (target == nullptr) return;
    std::vector<std::pair<Handle<Behaviour>, Handler*>> found;
    for (size_t i = 0; i < target->ComponentCount(); ++i) {
        Behaviour& component = target->ComponentAt(i);
        if (auto* handler = dynamic_cast<Handler*>(&component))
            found.emplace_back(&component, handler);
    }
    for (auto& [owner, handler] : found) {
        Behaviour* component = owner.Get();
        if (component != nullptr && component->IsActiveAndEnabled()) call(*handler);
    }
}

std::vector<GameObject*> ChainUp(GameObject* start) {
    std::vector<GameObject*> chain;
    for (GameObject* node = start; node != nullptr; node = node->Parent()) chain.push_back(node);
    return chain;
}

}  // namespace

EventSystem::EventSystem() {
    ReceiveUpdates(kUpdate);
}

EventSystem* EventSystem::Current() {
    return EnabledSystems().empty() ? nullptr : EnabledSystems().front();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) {
    Canvas::ForceUpdateCanvases();
    return RaycastLaidOut(screenPosition);
}

std::vector<RaycastResult> EventSystem::RaycastLaidOut(Vector2 screenPosition) {
    std::vector<RaycastResult> hits;
    std::vector<Canvas*> units = Canvas::InDrawOrder();
    std::vector<UIDrawItem> items;
    for (auto unit = units.rbegin(); unit != units.rend(); ++unit) {
        UIDrawList::Collect(**unit, items);
        for (auto item = items.rbegin(); item != items.rend(); ++item) {
            if (!item->graphic->raycastTarget || !item->blocksRaycasts) continue;
            if (!item->ContainsScreenPoint(screenPosition)) continue;
            RaycastResult hit;
            hit.gameObject = &item->graphic->gameObject();
            hit.graphic = item->graphic;
            hit.depth = item->depth;
            hit.sortingOrder = (*unit)->sortingOrder;
            hit.screenPosition = screenPosition;
            hits.push_back(hit);
        }
    }
    return hits;
}

bool EventSystem::IsPointerOverUI() const {
    if (Current() != this || !IsActiveAndEnabled()) return false;
    Vector2 position = pointerSource ? lastPosition : Input::MousePosition().XY();
    return !RaycastAll(position).empty();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (isChangingSelection) {
        LOG_WARNING("ui", "selection changed from inside a select or deselect handler; ignored");
        return;
    }
    GameObject* previous = selected.Get();
    if (previous == object) return;
    isChangingSelection = true;
    selected = object;
    Execute<IDeselectHandler>(previous, [](IDeselectHandler& handler) { handler.OnDeselect(); });
    Execute<ISelectHandler>(object, [](ISelectHandler& handler) { handler.OnSelect(); });
    isChangingSelection = false;
}

void EventSystem::OnEnable() {
    EnabledSystems().push_back(this);
    if (Current() != this) {
        LOG_WARNING("ui", "more than one EventSystem; '" + gameObject().Name() +
                              "' stays idle while '" + Current()->gameObject().Name() +
                              "' is enabled");
    }
    hasLastPosition = false;
}

void EventSystem::OnDisable() {
    bool wasCurrent = Current() == this;
    std::erase(EnabledSystems(), this);
    if (wasCurrent) ReleaseAll();
}

void EventSystem::Update() {
    if (Current() != this) return;
    ProcessSubmit();
    // A submit handler may switch this system off.
    if (Current() != this || !IsActiveAndEnabled()) return;
    const PointerFrame frame = ReadPointer();
    // Laying out every canvas only pays when the pointer is going to be tested against them.
    if (NeedsRaycast(frame)) Canvas::ForceUpdateCanvases();
    ProcessFrame(frame);
}

PointerFrame EventSystem::ReadPointer() const {
    if (pointerSource) return pointerSource();
    PointerFrame frame;
    frame.position = Input::MousePosition().XY();
    frame.isPresent = Input::IsPointerPresent();
    frame.scrollDelta = Input::MouseScrollDelta();
    for (int button = 0; button < kButtonCount; ++button) {
        frame.isHeld[button] = Input::GetMouseButton(button);
        frame.wentDown[button] = Input::GetMouseButtonDown(button);
        frame.wentUp[button] = Input::GetMouseButtonUp(button);
    }
    return frame;
}

void EventSystem::SyncEventData(ButtonState& state) const {
    state.data.pointerPress = state.press.Get();
    state.data.pointerDrag = state.drag.Get();
}

bool EventSystem::NeedsRaycast(const PointerFrame& frame) const {
    if (frame.scrollDelta != Vector2{}) return true;
    bool isAnyHeld = false;
    for (int button = 0; button < kButtonCount; ++button) {
        if (frame.wentDown[button] || frame.wentUp[button]) return true;
        const ButtonState& state = buttons[button];
        if (state.isPressed && (state.press.Get() != nullptr || state.drag.Get() != nullptr)) {
            return true;
        }
        isAnyHeld = isAnyHeld || frame.isHeld[button];
    }
    // No pointer, nothing under it: what was hovered is left without a raycast.
    if (!frame.isPresent) return false;
    // A touch that began on no UI (the shooter's drag across the field) has nothing to tell
    // the UI until it ends; raycasting all canvases every frame of play would be wasted.
    return !isAnyHeld || hovered.Get() != nullptr;
}

void EventSystem::ProcessFrame(const PointerFrame& frame) {
    std::vector<RaycastResult> hits;
    if (NeedsRaycast(frame)) hits = RaycastLaidOut(frame.position);
    RaycastResult top = hits.empty() ? RaycastResult{} : hits.front();
    top.screenPosition = frame.position;
    Vector2 delta = hasLastPosition ? frame.position - lastPosition : Vector2{};
    lastPosition = frame.position;
    hasLastPosition = true;

    UpdateHover(top.gameObject);
    for (int button = 0; button < kButtonCount; ++button) {
        ButtonState& state = buttons[button];
        state.data.button = static_cast<PointerButton>(button);
        state.data.position = frame.position;
        state.data.delta = delta;
        state.data.pointerCurrentRaycast = top;
        if (frame.wentDown[button]) ProcessPress(state, frame, button, top);
        // A release missed while the window was away still ends the press.
        bool isReleased = frame.wentUp[button] || !frame.isHeld[button];
        if (state.isPressed && isReleased) {
            ProcessRelease(state, top);
        } else if (state.isPressed) {
            ProcessDrag(state);
        }
    }
    ProcessScroll(frame, top);
}

void EventSystem::ProcessScroll(const PointerFrame& frame, const RaycastResult& hit) {
    if (frame.scrollDelta == Vector2{}) return;
    PointerEventData& data = buttons[0].data;
    data.scrollDelta = frame.scrollDelta;
    SyncEventData(buttons[0]);
    Execute<IScrollHandler>(HandlerObject<IScrollHandler>(hit.gameObject),
                            [&data](IScrollHandler& handler) { handler.OnScroll(data); });
    data.scrollDelta = {};
}

void EventSystem::ProcessSubmit() {
    bool isSubmitDown = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space);
    if (!isSubmitDown) return;
    Execute<ISubmitHandler>(selected.Get(), [](ISubmitHandler& handler) { handler.OnSubmit(); });
}

void EventSystem::ProcessPress(ButtonState& state, const PointerFrame& frame, int button,
                               const RaycastResult& hit) {
    if (state.isPressed) ProcessRelease(state, hit);
    PointerEventData& data = state.data;
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = frame.position;
    data.button = static_cast<PointerButton>(button);
    GameObject* current = hit.gameObject;

    if (HandlerObject<ISelectHandler>(current) != selected.Get()) SetSelectedGameObject(nullptr);

    GameObject* pressed = HandlerObject<IPointerDownHandler>(current);
    state.press = pressed;
    state.drag = HandlerObject<IDragHandler>(current);
    SyncEventData(state);
    Execute<IPointerDownHandler>(
        pressed, [&data](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
    if (pressed == nullptr) pressed = HandlerObject<IPointerClickHandler>(current);

    double now = Time::UnscaledTime();
    bool isRepeat = pressed != nullptr && pressed == state.lastPress.Get() &&
                    now - state.lastPressTime < kDoubleClickSeconds;
    data.clickCount = isRepeat ? data.clickCount + 1 : 1;
    state.lastPressTime = now;
    state.lastPress = pressed;
    state.press = pressed;
    state.isPressed = true;

    SyncEventData(state);
    Execute<IInitializePotentialDragHandler>(state.drag.Get(),
                                             [&data](IInitializePotentialDragHandler& handler) {
                                                 handler.OnInitializePotentialDrag(data);
                                             });
}

void EventSystem::ProcessRelease(ButtonState& state, const RaycastResult& hit) {
    PointerEventData& data = state.data;
    SyncEventData(state);
    GameObject* pressed = state.press.Get();
    Execute<IPointerUpHandler>(pressed,
                               [&data](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    GameObject* clickTarget = HandlerObject<IPointerClickHandler>(hit.gameObject);
    if (pressed != nullptr && pressed == clickTarget && data.eligibleForClick) {
        Execute<IPointerClickHandler>(
            pressed, [&data](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
    }
    if (data.dragging) {
        Execute<IEndDragHandler>(state.drag.Get(),
                                 [&data](IEndDragHandler& handler) { handler.OnEndDrag(data); });
    }
    state.press.Reset();
    state.drag.Reset();
    data.dragging = false;
    data.eligibleForClick = false;
    state.isPressed = false;
    SyncEventData(state);
}

void EventSystem::ProcessDrag(ButtonState& state) {
    PointerEventData& data = state.data;
    GameObject* dragTarget = state.drag.Get();
    if (dragTarget == nullptr || data.delta == Vector2{}) return;
    SyncEventData(state);
    if (!data.dragging) {
        Vector2 moved = data.position - data.pressPosition;
        float threshold = static_cast<float>(pixelDragThreshold);
        bool isPastThreshold = moved.x * moved.x + moved.y * moved.y >= threshold * threshold;
        if (!data.useDragThreshold || isPastThreshold) {
            Execute<IBeginDragHandler>(
                dragTarget, [&data](IBeginDragHandler& handler) { handler.OnBeginDrag(data); });
            data.dragging = true;
        }
    }
    if (!data.dragging) return;
    GameObject* pressed = state.press.Get();
    if (pressed != nullptr && pressed != dragTarget) {
        // The drag belongs to someone else (a scroll view around a button): the button lets go.
        Execute<IPointerUpHandler>(
            pressed, [&data](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
        data.eligibleForClick = false;
        state.press.Reset();
        SyncEventData(state);
    }
    Execute<IDragHandler>(state.drag.Get(),
                          [&data](IDragHandler& handler) { handler.OnDrag(data); });
}

void EventSystem::UpdateHover(GameObject* target) {
    GameObject* previous = hovered.Get();
    if (previous == target) return;
    std::vector<GameObject*> oldChain = ChainUp(previous);
    std::vector<GameObject*> newChain = ChainUp(target);
    GameObject* common = nullptr;
    for (GameObject* node : newChain) {
        if (std::find(oldChain.begin(), oldChain.end(), node) != oldChain.end()) {
            common = node;
            break;
        }
    }
    PointerEventData& data = buttons[0].data;
    hovered = target;
    for (GameObject* node : oldChain) {
        if (node == common) break;
        Execute<IPointerExitHandler>(
            node, [&data](IPointerExitHandler& handler) { handler.OnPointerExit(data); });
    }
    for (GameObject* node : newChain) {
        if (node == common) break;
        Execute<IPointerEnterHandler>(
            node, [&data](IPointerEnterHandler& handler) { handler.OnPointerEnter(data); });
    }
}

void EventSystem::ReleaseAll() {
    for (ButtonState& state : buttons) {
        if (!state.isPressed) continue;
        PointerEventData& data = state.data;
        data.eligibleForClick = false;
        SyncEventData(state);
        Execute<IPointerUpHandler>(
            state.press.Get(), [&data](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
        if (data.dragging) {
            Execute<IEndDragHandler>(
                state.drag.Get(), [&data](IEndDragHandler& handler) { handler.OnEndDrag(data); });
        }
        state.press.Reset();
        state.drag.Reset();
        data.dragging = false;
        state.isPressed = false;
    }
    UpdateHover(nullptr);
    GameObject* previous = selected.Get();
    selected.Reset();
    Execute<IDeselectHandler>(previous, [](IDeselectHandler& handler) { handler.OnDeselect(); });
    hasLastPosition = false;
}

}  // namespace Platform
