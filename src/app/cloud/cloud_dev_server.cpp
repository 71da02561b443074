/*
 * Puts a LocalCloudBackend behind a loopback HTTP server and runs that server as a command.
 * httplib's workers turn each request into the backend's own type, ask the backend for an answer
 * and send it whole or, when it carries a stream, piece by piece. The workers share the backend
 * and the request log, whose lines a mutex keeps apart. The command reads its options, loads the
 * data file, installs signal handlers, starts the server and polls a flag until a signal sets it.
 * Stopping ends the backend's streams first, then the listener, then joins the thread.
 */
#include "app/cloud/cloud_dev_server.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <csignal>
#include <mutex>
#include <thread>

#include "platform/services/local/local_cloud_backend.h"

namespace App {
namespace {

using namespace std::chrono_literals;

constexpr const char* kHost = "127.0.0.1";
// Each open event stream holds a worker for as long as it lasts.
constexpr size_t kWorkerThreads = 64;
constexpr auto kSignalPoll = 100ms;
// Stopping waits for idle kept-alive connections to time out: keep that short.
constexpr time_t kKeepAliveSeconds = 1;

// Not run state: the signal handler's flag, for the one server a process runs.
volatile std::sig_atomic_t stopSignal = 0;

// Setting a sig_atomic_t flag is among the few things a handler may do, so the loop in
// RunCloudDevServer does the actual stopping.
void OnStopSignal(int) {
    stopSignal = 1;
}

// httplib keeps repeated parameters and headers; assigning by key leaves one value per name, the
// last one iterated. Header names are lowercased because HTTP ignores their case: `Authorization`
// and `authorization` end up under the same key.
Platform::LocalCloudRequest ToLocalRequest(const httplib::Request& in) {
    Platform::LocalCloudRequest request;
    request.method = in.method;
    request.path = in.path;
    for (const auto& [key, value] : in.params) request.query[key] = value;
    for (const auto& [name, value] : in.headers) {
        std::string lower = name;
        // std::tolower is undefined for negative values, which a plain char may hold, hence the
        // unsigned char parameter.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        request.headers[lower] = value;
    }
    request.body = in.body;
    return request;
}

}  // namespace

struct CloudDevServer::State {
    Platform::LocalCloudBackend& backend;
    std::ostream& log;
    std::mutex logMutex;
    httplib::Server server;
    std::thread thread;

    State(Platform::LocalCloudBackend& cloud, std::ostream& requestLog) : backend(cloud), log(requestLog) {}

    // Runs on the worker threads, possibly several calls at once, so anything it touches beyond
    // its arguments has to allow that.
    void Serve(const httplib::Request& in, httplib::Response& out) {
        Platform::LocalCloudBackend::Answer answer = backend.Handle(ToLocalRequest(in));
        out.status = answer.response.status;
        for (const auto& [name, value] : answer.response.headers) out.set_header(name.c_str(), value);
        if (!answer.stream) {
            // An answer with neither body nor type, such as a bare status, is sent without a
            // Content-Type header.
            if (!answer.response.body.empty() || !answer.response.contentType.empty())
                out.set_content(answer.response.body, answer.response.contentType.c_str());
            return;
        }
        {
            // The usual line comes when the stream ends, which may be hours away.
            std::lock_guard lock(logMutex);
            log << Platform::LocalCloudBackend::RequestLine({in.method, in.path, {}, {}, {}})
                << " event stream opened" << std::endl;
        }
        // The callbacks run after Serve has returned and `answer` is gone; their copies of this
        // pointer keep the stream alive until httplib drops them.
        std::shared_ptr<Platform::LocalCloudStream> stream = answer.stream;
        out.set_chunked_content_provider(
            answer.response.contentType,
            [stream](size_t, httplib::DataSink& sink) {
                // Each call sends one piece. An empty optional ends the response normally; a false
                // from write, when the client has gone, makes httplib give up. The release
                // callback below runs in both cases.
                std::optional<std::string> text = stream->Next();
                if (!text) {
                    sink.done();
                    return true;
                }
                return sink.write(text->data(), text->size());
            },
            [stream](bool) { stream->Cancel(); });
    }
};

CloudDevServer::CloudDevServer(Platform::LocalCloudBackend& backend, std::ostream& requestLog)
    : state(std::make_unique<State>(backend, requestLog)) {
    httplib::Server& server = state->server;
    // httplib takes ownership of the raw pointer and deletes the pool itself.
    server.new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    server.set_keep_alive_timeout(kKeepAliveSeconds);
    auto serve = [this](const httplib::Request& in, httplib::Response& out) { state->Serve(in, out); };
    // One handler takes every path, so the backend decides what a path means. A method without a
    // handler here, such as PUT, is answered by httplib and does not reach the backend.
    server.Get(".*", serve);
    server.Post(".*", serve);
    server.Patch(".*", serve);
    server.Delete(".*", serve);
    server.set_logger([this](const httplib::Request& in, const httplib::Response& out) {
        std::lock_guard lock(state->logMutex);
        state->log << Platform::LocalCloudBackend::RequestLine({in.method, in.path, {}, {}, {}}) << " "
                   << out.status << std::endl;
    });
}

CloudDevServer::~CloudDevServer() {
    // Destroying a std::thread that is still joinable ends the process, so the thread must be
    // joined before `state` goes.
    Stop();
}

// Binding happens on the caller's thread, so a taken port is reported by the return value. Call it
// only while no listening thread exists: assigning over a joinable std::thread ends the process.
int CloudDevServer::Start(int port) {
    httplib::Server& server = state->server;
    int bound = 0;
    if (port == 0) {
        bound = server.bind_to_any_port(kHost);
    } else if (server.bind_to_port(kHost, port)) {
        bound = port;
    }
    // bind_to_any_port gives -1 on failure, which becomes the 0 that callers test for.
    if (bound <= 0) return 0;
    state->thread = std::thread([&server] { server.listen_after_bind(); });
    // stop() does nothing until the accept loop runs.
    while (!server.is_running()) std::this_thread::sleep_for(1ms);
    return bound;
}

void CloudDevServer::Stop() {
    // True before a successful Start and after an earlier Stop, so the destructor may follow an
    // explicit Stop.
    if (!state->thread.joinable()) return;
    // The workers that serve streams wait in them; stopping joins the workers.
    state->backend.Shutdown();
    state->server.stop();
    state->thread.join();
}

int RunCloudDevServer(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    constexpr const char* kUsage = "usage: brolt cloud-dev-server --port N --data FILE";
    std::string dataFile;
    int port = -1;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Options come in pairs, so a known option as the last word, with no value after it, is
        // refused here too.
        if (i + 1 >= args.size() || (option != "--port" && option != "--data")) {
            err << "brolt cloud-dev-server: unexpected '" << option << "'\n" << kUsage << "\n";
            return 2;
        }
        const std::string& value = args[++i];
        if (option == "--data") {
            dataFile = value;
            continue;
        }
        // Five digits at most keep std::stoi from overflowing: "70000" parses and fails the range
        // check, while "-1" and "123456" become -1 and fail it as well.
        bool isNumber = !value.empty() && value.size() <= 5 &&
                        std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isdigit(c); });
        port = isNumber ? std::stoi(value) : -1;
        if (port < 0 || port > 65535) {
            err << "brolt cloud-dev-server: --port takes 0 to 65535, not '" << value << "'\n";
            return 2;
        }
    }
    // Port 0 is a valid request for any free port, so -1 marks a missing one.
    if (port < 0 || dataFile.empty()) {
        err << "brolt cloud-dev-server: --port and --data are both needed\n" << kUsage << "\n";
        return 2;
    }
    // Declared before the server, so it is destroyed after it, as the server's reference requires.
    Platform::LocalCloudBackend backend(dataFile);
    Platform::LocalCloudBackend::LoadResult loaded = backend.Load();
    if (!loaded.isLoaded) {
        err << "brolt cloud-dev-server: " << loaded.error << "\n";
        return 1;
    }
    if (loaded.isNew) {
        out << dataFile << " did not exist: starting empty with the example player '"
            << Platform::LocalCloudBackend::kExamplePlayerId << "' (its secret is in the file)\n";
    }
    // Before the address is printed: whoever reads it may stop the server at once.
    stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // A player who quits mid-stream must not take the server down with the next write.
    std::signal(SIGPIPE, SIG_IGN);
    CloudDevServer server(backend, out);
    int bound = server.Start(port);
    if (bound == 0) {
        err << "brolt cloud-dev-server: cannot listen on " << kHost << ":" << port << "\n";
        return 1;
    }
    // Uses `bound`, not `port`: with `--port 0` only the former is the port clients can reach.
    std::string root = "http://" + std::string(kHost) + ":" + std::to_string(bound);
    out << "listening on " << root << " (data: " << dataFile << "); Ctrl-C stops\n"
        << "  AuthUrl " << root << "\n"
        << "  DatabaseUrl " << root << Platform::LocalCloudBackend::kDatabasePath << "\n"
        << "  RemoteConfigUrl " << root << Platform::LocalCloudBackend::kRemoteConfigPath << "\n"
        << "  AnalyticsUrl " << root << Platform::LocalCloudBackend::kAnalyticsPath << std::endl;
    while (stopSignal == 0) std::this_thread::sleep_for(kSignalPoll);
    // Once this returns the workers are joined, so no request line can follow the closing message
    // in `out`.
    server.Stop();
    out << "stopped; every change is in " << dataFile << std::endl;
    return 0;
}

}  // namespace App
