/*
 * Turns pointer callbacks into text lines, each made of the recorder's label and the event's name.
 * Several recorders can append to one list, which then shows the order of events across objects,
 * such as "a.down" followed by "b.enter".
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/ui/event_handlers.h"

namespace Testing {

/// Records the pointer events it gets as "label.down", "label.up", "label.click", "label.enter",
/// "label.exit" into a shared list.
class UiPointerRecorder : public Platform::Behaviour,
                          public Platform::IPointerDownHandler,
                          public Platform::IPointerUpHandler,
                          public Platform::IPointerClickHandler,
                          public Platform::IPointerEnterHandler,
                          public Platform::IPointerExitHandler {
public:
    UiPointerRecorder(std::vector<std::string>& eventLog, std::string recorderLabel)
        : log(eventLog), label(std::move(recorderLabel)) {}

    void OnPointerDown(Platform::PointerEventData&) override { log.push_back(label + ".down"); }
    void OnPointerUp(Platform::PointerEventData&) override { log.push_back(label + ".up"); }
    void OnPointerClick(Platform::PointerEventData&) override { log.push_back(label + ".click"); }
    void OnPointerEnter(Platform::PointerEventData&) override { log.push_back(label + ".enter"); }
    void OnPointerExit(Platform::PointerEventData&) override { log.push_back(label + ".exit"); }

private:
    // Held by reference and not owned: the list must outlive the recorder, and clearing it between
    // steps of a test affects all recorders that share it.
    std::vector<std::string>& log;
    std::string label;
};

}  // namespace Testing
