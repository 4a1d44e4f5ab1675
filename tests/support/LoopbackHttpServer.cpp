/*
 * Runs a Python web server as a child process and talks to it over two pipes: commands go to its
 * standard input, and the lines it prints come back on its standard output. A reader thread sorts
 * those lines into lines_ and the synced_ count, both guarded by mutex_, and signals changed_ for
 * whoever waits. The constructor returns once the server has printed its port; after that, each
 * query first makes a sync round trip so that its answer is up to date.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>

extern char** environ;

namespace tavimo::test {
namespace {

// Limits the wait for the port line and for each sync reply.
constexpr auto kPatience = std::chrono::seconds(20);

// Runs a program with these arguments, its standard input and output on the given pipe
// ends (-1: /dev/null), its standard error inherited unless `quiet`. Returns its id.
pid_t Spawn(const std::vector<std::string>& args, int stdinFd, int stdoutFd, bool quiet = false) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdinFd < 0) posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (stdoutFd < 0) posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (quiet) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (stdinFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdinFd, STDIN_FILENO);
    if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // argv[0] is used as a path, with no search through PATH. Failure comes back as the return
    // value, not through errno.
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + args[0]);
    return pid;
}

int WaitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() { Start({}); }

LoopbackHttpServer::LoopbackHttpServer(const Tls& tls) : tls_(true) {
    Start({"--cert", tls.certificate.string(), "--key", tls.key.string()});
}

void LoopbackHttpServer::Start(const std::vector<std::string>& extraArgs) {
    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("cannot make pipes for the test server");
    std::vector<std::string> args{TAVIMO_PYTHON3, TAVIMO_TEST_SERVER};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    pid_ = Spawn(args, in[0], out[1]);
    // The child has its own copies of these ends. If the parent kept out[1] open, the reader would
    // not see end of file when the server exits, and joining it would hang.
    close(in[0]);
    close(out[1]);
    toServer_ = in[1];
    fromServer_ = out[0];
    reader_ = std::thread([this] { ReadLines(); });
    port_ = std::stoi(NextLine());
}

LoopbackHttpServer::~LoopbackHttpServer() {
    close(toServer_);  // the server stops at the end of its input
    // The order matters: the reader's loop ends when the server's exit closes the output pipe, so
    // the join comes after the wait, and fromServer_ is closed only once no thread reads from it.
    kill(pid_, SIGTERM);
    WaitFor(pid_);
    reader_.join();
    close(fromServer_);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::ReadLines() {
    std::string line;
    char c = 0;
    while (read(fromServer_, &c, 1) == 1) {
        // The lock is taken once per finished line, not per byte. Text after the last newline is
        // dropped when the output ends.
        if (c != '\n') {
            line += c;
            continue;
        }
        std::lock_guard lock(mutex_);
        if (line == "synced")
            ++synced_;
        else
            lines_.push_back(line);
        line.clear();
        changed_.notify_all();
    }
    std::lock_guard lock(mutex_);
    // Wakes waiters at once when the server exits, instead of leaving them to run out their full
    // wait.
    closed_ = true;
    changed_.notify_all();
}

// The first line not yet taken; consumed lines stay in lines_ for Requests().
std::string LoopbackHttpServer::NextLine() {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, kPatience, [this] { return !lines_.empty() || closed_; }) || lines_.empty())
        throw std::runtime_error("the test server did not start");
    std::string first = lines_.front();
    // Taking the port line out leaves only later output for Synced() to search.
    lines_.erase(lines_.begin());
    return first;
}

std::vector<std::string> LoopbackHttpServer::Requests() { return Synced("GET "); }
std::vector<std::string> LoopbackHttpServer::Answered() { return Synced("ANSWERING "); }
void LoopbackHttpServer::Release() { Send("release\n"); }

void LoopbackHttpServer::Send(const std::string& command) {
    if (write(toServer_, command.data(), command.size()) != static_cast<ssize_t>(command.size()))
        throw std::runtime_error("the test server has gone");
}

std::vector<std::string> LoopbackHttpServer::Synced(const std::string& prefix) {
    int target = 0;
    {
        std::lock_guard lock(mutex_);
        // The target is fixed before the command is sent; read afterwards, synced_ might already
        // include the reply, and the wait would be for one that never comes. With synced_ at 2 the
        // target is 3, reached when this reply is read. Lines the server printed before the reply
        // are in lines_ by then, because the reader stores them in order.
        target = synced_ + 1;
    }
    Send("sync\n");
    std::unique_lock lock(mutex_);
    const auto synced = [this, target] { return closed_ || synced_ >= target; };
    if (!changed_.wait_for(lock, kPatience, synced) || closed_) throw std::runtime_error("the test server did not answer");
    std::vector<std::string> paths;
    for (const std::string& line : lines_)
        if (line.starts_with(prefix)) paths.push_back(line.substr(prefix.size()));
    return paths;
}

LoopbackHttpServer::Tls LoopbackHttpServer::MakeCertificate(const std::filesystem::path& folder) {
    Tls tls{folder / "test-cert.pem", folder / "test-key.pem"};
    // The key is left unencrypted so it can be loaded without a passphrase, and the address is in
    // subjectAltName because clients check an IP host against that entry. The call blocks until
    // openssl exits.
    const pid_t pid = Spawn({TAVIMO_OPENSSL, "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                             "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", tls.key.string(),
                             "-out", tls.certificate.string(), "-batch"},
                            -1, -1, true);
    if (WaitFor(pid) != 0) throw std::runtime_error("openssl could not make a test certificate");
    return tls;
}

// Binds a free port and closes it again; nothing takes it in the moment a test needs.
int LoopbackHttpServer::RefusingPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // The port is still zero here, which asks the system to choose a free one; getsockname then
    // reads back the choice. It is stored in network byte order, so bytes 0x1F 0x90 become 8080
    // through ntohs.
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

}  // namespace tavimo::test
