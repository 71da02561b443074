#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Platform {
class LocalCloudBackend;
}

namespace App {

/// The local cloud served over HTTP on 127.0.0.1 (never another address): the server of
/// `brolt cloud-dev-server`, and of the tests that run it in-process.
class CloudDevServer {
public:
    /// `backend` must outlive this. `requestLog` gets one line per answered request (method,
    /// path, status): never a query, a header or a body, so no token or secret.
    CloudDevServer(Platform::LocalCloudBackend& backend, std::ostream& requestLog);
    ~CloudDevServer();
    CloudDevServer(const CloudDevServer&) = delete;
    CloudDevServer& operator=(const CloudDevServer&) = delete;

    /// Listens on 127.0.0.1:`port`, any free port for 0; returns the port, 0 when it cannot.
    int Start(int port);
    /// Ends the open event streams and stops listening; returns once every request is done.
    void Stop();

private:
    struct State;
    std::unique_ptr<State> state;
};

/// `brolt cloud-dev-server --port N --data FILE`: serves until SIGINT or SIGTERM; returns the
/// exit code (0 after a clean stop, 1 for a bad data file or a port in use, 2 for bad
/// arguments).
int RunCloudDevServer(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace App
