#include "MqttTestSupport.h"

#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>

#include "../support/ChildProcess.h"

#include <mosquitto.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Searches PATH first, then the sbin folders, where the broker and its password tool are often
// installed; returns an empty string when neither has it.
std::string Program(const char* name) {
  QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
  if (path.isEmpty())
    path = QStandardPaths::findExecutable(QString::fromLatin1(name),
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin")});
  return path.toStdString();
}

// Port 0 lets the system choose a free port. The probe closes when it goes out of scope, leaving
// the port for the broker to bind later.
std::uint16_t FreeTcpPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

// Used for the password tool, the start-up poll, and the subscribe and publish waits.
constexpr auto kLimit = 10s;  // only keeps a broken test from hanging

}  // namespace

// The configuration exists from construction on, so AddSettings and UseTls only have to append to
// it.
TestBroker::TestBroker() : FPort(FreeTcpPort()) { WriteConfig({}, {}); }

TestBroker::TestBroker(const std::string& user, const std::string& password) : FPort(FreeTcpPort()) {
  WriteConfig(user, password);
}

TestBroker::~TestBroker() { Stop(); }

bool TestBroker::WriteConfig(const std::string& user, const std::string& password) {
  QString config =
      QStringLiteral("listener %1 127.0.0.1\npersistence false\nlog_dest stderr\nlog_type error\n").arg(FPort);
  // A test client gets every QoS 1 message, however slowly a sanitizer lets
  // it take them (the broker keeps only 1000 for a client by default).
  config += QStringLiteral("max_queued_messages 100000\n");
  // Started as root, the broker would change to the user "mosquitto", who
  // cannot read this private folder: it stays the user who runs the test.
  if (const passwd* self = ::getpwuid(::geteuid()))
    config += QStringLiteral("user %1\n").arg(QString::fromLocal8Bit(self->pw_name));
  // Without a user name, any client may connect; otherwise the password file holds the only
  // account.
  if (user.empty()) {
    config += QStringLiteral("allow_anonymous true\n");
  } else {
    const QString file = FDir.filePath(QStringLiteral("passwd"));
    // -c creates the file and -b takes the password from the command line instead of asking for
    // it.
    ChildProcess passwd(Program("mosquitto_passwd"), {"-b", "-c", file.toStdString(), user, password},
                        ChildProcess::TOutput::Inherit);
    if (passwd.WaitForExit(kLimit) != 0) FError = "mosquitto_passwd failed";
    config += QStringLiteral("allow_anonymous false\npassword_file %1\n").arg(file);
  }
  QFile out(FDir.filePath(QStringLiteral("mosquitto.conf")));
  if (!out.open(QIODevice::WriteOnly)) return false;
  out.write(config.toUtf8());
  return true;
}

// Append mode keeps what WriteConfig wrote. The trailing newline is added here, so callers pass
// lines without a final one, and success means that newline was written.
bool TestBroker::AddSettings(std::string_view lines) {
  QFile out(FDir.filePath(QStringLiteral("mosquitto.conf")));
  if (!out.open(QIODevice::Append)) return false;
  out.write(lines.data(), static_cast<qint64>(lines.size()));
  return out.write("\n") == 1;
}

bool TestBroker::UseTls(const QString& certFile, const QString& keyFile) {
  return AddSettings(QStringLiteral("certfile %1\nkeyfile %2").arg(certFile, keyFile).toStdString());
}

bool TestBroker::Start() {
  const std::string program = Program("mosquitto");
  if (program.empty()) {
    FError = "mosquitto is not installed (tools/deps.sh installs it)";
    return false;
  }
  FProcess = std::make_unique<ChildProcess>(
      program, std::vector<std::string>{"-c", FDir.filePath(QStringLiteral("mosquitto.conf")).toStdString()},
      ChildProcess::TOutput::Inherit);
  if (!FProcess->Started()) {
    FError = "mosquitto does not start";
    return false;
  }
  // Each try waits up to 200 ms for a connection, then pauses 20 ms. If the process has already
  // ended, for example through a bad configuration, the loop stops early and reports the error.
  const auto end = std::chrono::steady_clock::now() + kLimit;
  while (std::chrono::steady_clock::now() < end) {
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, FPort);
    if (probe.waitForConnected(200)) return true;
    if (!FProcess->Running()) break;
    std::this_thread::sleep_for(20ms);
  }
  FError = "mosquitto takes no connections on port " + std::to_string(FPort);
  return false;
}

// The destructor calls this as well. A later Start runs a new process with the same configuration
// on the same port, which lets a test bring a broker back.
void TestBroker::Stop() {
  if (FProcess) FProcess->Terminate(5s);
}

// False when no process was started. SIGSTOP freezes the process without closing its sockets, so
// clients stay connected while nothing is read.
bool TestBroker::Pause(bool paused) { return FProcess && FProcess->Signal(paused ? SIGSTOP : SIGCONT); }

TestClient::TestClient(std::uint16_t port, const std::string& user, const std::string& password) {
  // A function-local static runs mosquitto_lib_init once per process, even with clients built on
  // several threads.
  static const int init = mosquitto_lib_init();
  (void)init;
  // A null id with a clean session lets the library choose a client id; `this` becomes the user
  // data handed to every callback.
  FClient = mosquitto_new(nullptr, true, this);
  if (FClient == nullptr) return;
  mosquitto_subscribe_callback_set(FClient, &TestClient::OnSubscribe);
  mosquitto_publish_callback_set(FClient, &TestClient::OnPublish);
  mosquitto_message_callback_set(FClient, &TestClient::OnMessage);
  if (!user.empty()) mosquitto_username_pw_set(FClient, user.c_str(), password.c_str());
  // 30 s keepalive. loop_start starts the network thread that runs all three callbacks.
  FConnected = mosquitto_connect(FClient, "127.0.0.1", port, 30) == MOSQ_ERR_SUCCESS &&
               mosquitto_loop_start(FClient) == MOSQ_ERR_SUCCESS;
}

// The disconnect lets the network thread end, and loop_stop(false) then waits for it without
// forcing it to stop.
TestClient::~TestClient() {
  if (FClient == nullptr) return;
  mosquitto_disconnect(FClient);
  mosquitto_loop_stop(FClient, false);
  mosquitto_destroy(FClient);
}

bool TestClient::Subscribe(const std::string& filter) {
  // The count is taken first so the wait needs an acknowledgement that arrives after this request,
  // not an earlier one.
  int before = 0;
  {
    std::lock_guard<std::mutex> lock(FMutex);
    before = FSubscribed;
  }
  // The library's thread runs the callbacks; it is never called while FMutex is held.
  if (mosquitto_subscribe(FClient, nullptr, filter.c_str(), 1) != MOSQ_ERR_SUCCESS) return false;
  std::unique_lock<std::mutex> lock(FMutex);
  return FWake.wait_for(lock, kLimit, [&] { return FSubscribed > before; });
}

bool TestClient::Publish(const std::string& topic, std::string_view payload, int qos) {
  // The library fills in the message id; with QoS 1, OnPublish reports that id once the broker
  // acknowledges the message, and the wait looks for it in FPublished.
  int mid = 0;
  if (mosquitto_publish(FClient, &mid, topic.c_str(), static_cast<int>(payload.size()), payload.data(), qos, false) !=
      MOSQ_ERR_SUCCESS)
    return false;
  // With QoS 0 there is no acknowledgement, so the message only has to be queued.
  if (qos == 0) return true;
  std::unique_lock<std::mutex> lock(FMutex);
  return FWake.wait_for(lock, kLimit,
                        [&] { return std::find(FPublished.begin(), FPublished.end(), mid) != FPublished.end(); });
}

// Returns every message received so far, which may be fewer than `count` when the time runs out,
// so callers check the size.
std::vector<std::string> TestClient::Received(std::size_t count, std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(FMutex);
  FWake.wait_for(lock, limit, [&] { return FInbox.size() >= count; });
  return FInbox;
}

void TestClient::OnSubscribe(mosquitto*, void* self, int, int, const int*) {
  auto* client = static_cast<TestClient*>(self);
  std::lock_guard<std::mutex> lock(client->FMutex);
  ++client->FSubscribed;
  client->FWake.notify_all();
}

void TestClient::OnPublish(mosquitto*, void* self, int mid) {
  auto* client = static_cast<TestClient*>(self);
  std::lock_guard<std::mutex> lock(client->FMutex);
  client->FPublished.push_back(mid);
  client->FWake.notify_all();
}

// The payload is copied with its length, so zero bytes and binary data arrive whole.
void TestClient::OnMessage(mosquitto*, void* self, const mosquitto_message* message) {
  auto* client = static_cast<TestClient*>(self);
  std::lock_guard<std::mutex> lock(client->FMutex);
  client->FInbox.emplace_back(static_cast<const char*>(message->payload),
                              static_cast<std::size_t>(message->payloadlen));
  client->FWake.notify_all();
}
