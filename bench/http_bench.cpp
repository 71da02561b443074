// The longest frame while requests hang on a server that never answers: the frame loop only
// hands over completions, so the figure should stay near an empty frame's.
#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/services/net/http_client.h"

namespace {

// Accepts connections into its backlog and never reads or answers.
class SilentServer {
public:
    SilentServer() {
        socketFd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(socketFd, 256);
        socklen_t length = sizeof(address);
        getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~SilentServer() { close(socketFd); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/rc.json"; }

private:
    int socketFd = -1;
    int port = 0;
};

void BM_LongestFrameWhileRequestsHang(benchmark::State& state) {
    SilentServer server;
    const int requests = static_cast<int>(state.range(0));
    double longestMs = 0.0;
    for (auto _ : state) {
        Platform::HttpClient client;
        for (int i = 0; i < requests; ++i) {
            Platform::HttpRequest request;
            request.url = server.Url();
            request.totalTimeout = std::chrono::seconds(30);
            client.Send(request, [](const Platform::HttpResponse&) {});
        }
        // 60 frames of a 60 Hz loop while every request hangs.
        for (int frame = 0; frame < 60; ++frame) {
            auto start = std::chrono::steady_clock::now();
            client.OnFrameStart();
            std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            longestMs = std::max(longestMs, took.count());
            std::this_thread::sleep_for(std::chrono::microseconds(16667));
        }
        benchmark::DoNotOptimize(client.PendingCount());
    }
    state.counters["longest_frame_ms"] = longestMs;
}
BENCHMARK(BM_LongestFrameWhileRequestsHang)->Arg(100)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
