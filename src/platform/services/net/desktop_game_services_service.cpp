/*
 * Turns a player id and secret into a one-time server code with a single POST, and keeps a
 * signed-in flag that the achievement calls consult. Authenticate queues the request on the
 * HttpClient; its completion reads the answer through ServerAuthCodeOf, sets the flag and passes
 * the code to the caller. Unlocked achievements sit in an in-memory set that grows only while the
 * flag is set.
 */
#include "platform/services/net/desktop_game_services_service.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/services/net/http_client.h"

namespace Platform {
namespace {

constexpr int kHttpOk = 200;

/// The one-time code of a sign-in answer, or "" with `why` set.
std::string ServerAuthCodeOf(const HttpResponse& response, std::string& why) {
    if (!response.IsAnswered()) {
        why = response.error;
        return "";
    }
    if (response.status != kHttpOk) {
        // The body may name the player; the status says enough.
        why = "the server answered " + std::to_string(response.status);
        return "";
    }
    // With exceptions off, malformed text parses to a discarded value. That is not an object, so
    // it ends in the same failure as a missing, non-string or empty code.
    const nlohmann::json body = nlohmann::json::parse(response.body, nullptr, false);
    auto code = body.is_object() ? body.find("serverAuthCode") : body.end();
    if (body.is_object() && code != body.end() && code->is_string() &&
        !code->get_ref<const std::string&>().empty()) {
        return code->get<std::string>();
    }
    why = "the answer holds no server code";
    return "";
}

}  // namespace

std::string JoinUrl(std::string_view base, std::string_view path) {
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    return std::string(base) + std::string(path);
}

// An empty address stays empty instead of becoming a bare "/games/signin", because Authenticate
// takes an empty signInUrl to mean that no server is configured.
DesktopGameServicesService::DesktopGameServicesService(HttpClient& httpClient, std::string authUrl,
                                                       std::string player, std::string secret)
    : client(httpClient),
      signInUrl(authUrl.empty() ? std::string() : JoinUrl(authUrl, "/games/signin")),
      playerId(std::move(player)),
      playerSecret(std::move(secret)) {}

void DesktopGameServicesService::Authenticate(AuthenticateDone done) {
    // Here `done` runs before Authenticate returns, while a request that is sent answers later, so
    // callers must cope with both orders.
    if (signInUrl.empty() || playerId.empty()) {
        if (done) done(false, "");
        return;
    }
    HttpRequest request;
    request.method = "POST";
    request.url = signInUrl;
    request.headers = {{"Content-Type", "application/json"}};
    request.body = nlohmann::json{{"playerId", playerId}, {"playerSecret", playerSecret}}.dump();
    std::weak_ptr<int> alive = lifetime;
    client.Send(std::move(request),
                [this, alive, done = std::move(done)](const HttpResponse& response) {
                    // The lambda holds `this` without owning it, so this check has to come before
                    // any member is touched.
                    if (alive.expired()) return;
                    std::string why;
                    const std::string code = ServerAuthCodeOf(response, why);
                    isAuthenticated = !code.empty();
                    if (isAuthenticated) {
                        LOG_INFO("social", "signed in to the game services as " + playerId);
                    } else {
                        LOG_WARNING("social", "game-services sign-in at " + RedactUrl(signInUrl) +
                                                  " failed (" + why + "); playing as a guest");
                    }
                    if (done) done(isAuthenticated, code);
                });
}

void DesktopGameServicesService::SignOut() {
    isAuthenticated = false;
}

void DesktopGameServicesService::ShowAchievementsUI() {
    if (!isAuthenticated) return;
    LOG_INFO("social", std::to_string(unlocked.size()) +
                           " achievements unlocked; the desktop has no achievements screen");
}

// An unlock while signed out is dropped, not kept for a later sign-in. Repeating an id changes
// nothing, and `done` still reports true when signed in.
void DesktopGameServicesService::UnlockAchievement(const std::string& achievementId, Done done) {
    if (isAuthenticated) unlocked.insert(achievementId);
    if (done) done(isAuthenticated);
}

void DesktopGameServicesService::LoadAchievements(Done done) {
    if (done) done(isAuthenticated);
}

}  // namespace Platform
