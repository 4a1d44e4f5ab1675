#pragma once
#include <sys/types.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tavimo::test {

// A real web server on 127.0.0.1, on a free port, for as long as the object lives: plain
// HTTP, or HTTPS with a certificate made for the test. It answers GET /status/N with
// status N, GET /delay/S with 200 after S seconds, GET /hold with 200 once Release() is
// called (at most 20 s later), and anything else with 200, and remembers every request
// path and every answer it began to send. It serves one request at a time.
class LoopbackHttpServer {
public:
    struct Tls {
        std::filesystem::path certificate;  // also the CA a client must trust
        std::filesystem::path key;
    };

    LoopbackHttpServer();
    explicit LoopbackHttpServer(const Tls& tls);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:PORT" + path (https for a TLS server).
    std::string Url(const std::string& path = "/") const;
    // The paths requested so far, every request that reached the server counted.
    std::vector<std::string> Requests();
    // The paths whose answer the server has begun to send so far.
    std::vector<std::string> Answered();
    // Lets every held request (GET /hold), now or later, be answered.
    void Release();

    // A self-signed certificate for 127.0.0.1, made with openssl in `folder`.
    static Tls MakeCertificate(const std::filesystem::path& folder);
    // A loopback port that nothing listens on: connecting to it is refused.
    static int RefusingPort();

private:
    void Start(const std::vector<std::string>& extraArgs);
    void ReadLines();
    std::string NextLine();
    void Send(const std::string& command);
    // The lines printed so far that start with `prefix`, that prefix taken off.
    std::vector<std::string> Synced(const std::string& prefix);

    bool tls_ = false;
    pid_t pid_ = -1;
    int toServer_ = -1;
    int fromServer_ = -1;
    int port_ = 0;
    std::thread reader_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;
    // Counted, not kept: a request line printed right after a "synced" would otherwise hide it.
    int synced_ = 0;
    bool closed_ = false;
};

}  // namespace tavimo::test
