#include "platform/components.h"

#include "platform/app.h"
#include "platform/errors.h"
#include "platform/registry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace dorv::platform {

namespace {

using AbiVersionFn = int (*)();
using ProgIdsFn = const char *const *(*)();
using CreateFn = ComponentObject *(*)(const char *);
using DestroyFn = void (*)(ComponentObject *);

struct Library {
  void *handle = nullptr;
  ProgIdsFn progIds = nullptr;
  CreateFn create = nullptr;
  DestroyFn destroy = nullptr;
};

// Libraries stay loaded for the life of the process, as in-process servers do: objects created
// from them may outlive any one caller.
std::map<std::string, Library> g_libraries;

const Library *LoadLibrary(const std::string &path) {
  auto it = g_libraries.find(path);
  if (it != g_libraries.end())
    return &it->second;
  void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle)
    return nullptr;
  Library lib;
  lib.handle = handle;
  auto version = reinterpret_cast<AbiVersionFn>(dlsym(handle, "DorvComponentAbiVersion"));
  lib.progIds = reinterpret_cast<ProgIdsFn>(dlsym(handle, "DorvComponentProgIds"));
  lib.create = reinterpret_cast<CreateFn>(dlsym(handle, "DorvComponentCreate"));
  lib.destroy = reinterpret_cast<DestroyFn>(dlsym(handle, "DorvComponentDestroy"));
  if (!version || !lib.progIds || !lib.create || !lib.destroy || version() != kComponentAbiVersion) {
    dlclose(handle);
    return nullptr;
  }
  return &g_libraries.emplace(path, lib).first->second;
}

std::string KeyOf(const std::string &progId) { return progId + "\\InprocServer32"; }

// Registration programs may run side by side (the client starts several without waiting); the
// store is rewritten whole on every change, so changes are made one at a time under a lock.
class StoreLock {
public:
  StoreLock() {
    std::error_code ec;
    std::filesystem::create_directories(RegistryStoreFolder(), ec);
    fd_ = ::open((RegistryStoreFolder() / "components.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0)
      ::flock(fd_, LOCK_EX);
  }
  ~StoreLock() {
    if (fd_ >= 0)
      ::close(fd_);
  }
  StoreLock(const StoreLock &) = delete;
  StoreLock &operator=(const StoreLock &) = delete;

private:
  int fd_ = -1;
};

bool WriteEntry(const std::string &progId, const std::string &path) {
  HKEY key = 0;
  if (RegCreateKeyA(HKEY_CLASSES_ROOT, KeyOf(progId).c_str(), &key) != ERROR_SUCCESS)
    return false;
  long rc = RegSetValueExA(key, "", 0, REG_SZ, reinterpret_cast<const uint8_t *>(path.c_str()),
                           static_cast<uint32_t>(path.size() + 1));
  RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

} // namespace

Object::Object(ComponentObject *object, void (*destroy)(ComponentObject *), std::string progId)
    : object_(object), destroy_(destroy), progId_(std::move(progId)) {}

Object::~Object() {
  if (object_ && destroy_)
    destroy_(object_);
}

Variant Object::Call(std::string_view member, std::initializer_list<Arg> args) {
  std::vector<Variant> values;
  values.reserve(args.size());
  for (const Arg &a : args)
    values.push_back(a.Value());
  Variant result;
  std::string name(member);
  int rc = object_->Invoke(name.c_str(), values.data(), values.size(), &result);
  if (rc != 0)
    throw RuntimeError(rc);
  size_t i = 0;
  for (const Arg &a : args) {
    if (a.Ref())
      *a.Ref() = std::move(values[i]);
    ++i;
  }
  return result;
}

std::string RegisteredLibrary(const std::string &progId) {
  auto v = RegistryStoreRead(HKEY_CLASSES_ROOT, KeyOf(progId), "");
  if (!v || v->type != REG_SZ)
    return {};
  std::string path = v->data;
  if (!path.empty() && path.back() == '\0')
    path.pop_back();
  return path;
}

std::shared_ptr<Object> CreateObject(const std::string &progId) {
  std::string path = RegisteredLibrary(progId);
  if (path.empty())
    throw RuntimeError(ErrCannotCreateObject);
  const Library *lib = LoadLibrary(path);
  if (!lib)
    throw RuntimeError(ErrCannotCreateObject);
  ComponentObject *object = lib->create(progId.c_str());
  if (!object)
    throw RuntimeError(ErrCannotCreateObject);
  return std::make_shared<Object>(object, lib->destroy, progId);
}

bool RegisterComponentLibrary(const std::string &path) {
  std::error_code ec;
  std::string absolute = std::filesystem::absolute(path, ec).lexically_normal().string();
  if (ec || !std::filesystem::is_regular_file(absolute, ec))
    return false;
  const Library *lib = LoadLibrary(absolute);
  if (!lib)
    return false;
  StoreLock lock;
  bool ok = true;
  for (const char *const *id = lib->progIds(); id && *id; ++id)
    ok = WriteEntry(*id, absolute) && ok;
  return ok;
}

bool UnregisterComponentLibrary(const std::string &path) {
  std::error_code ec;
  std::string absolute = std::filesystem::absolute(path, ec).lexically_normal().string();
  const Library *lib = LoadLibrary(absolute);
  if (!lib)
    return false;
  StoreLock lock;
  bool ok = true;
  for (const char *const *id = lib->progIds(); id && *id; ++id)
    if (RegisteredLibrary(*id) == absolute)
      ok = WriteEntry(*id, "") && ok;
  return ok;
}

namespace {

// $DORV_REGSVR when set, else dorv-regsvr in the program folder, else the one on the PATH.
QString RegistrationProgram() {
  if (const char *env = std::getenv("DORV_REGSVR"); env && *env)
    return QString::fromLocal8Bit(env);
  std::filesystem::path local = std::filesystem::path(AppPath()) / "dorv-regsvr";
  std::error_code ec;
  if (std::filesystem::exists(local, ec))
    return QString::fromStdString(local.string());
  return QStandardPaths::findExecutable("dorv-regsvr");
}

} // namespace

bool StartRegistration(const std::string &path) {
  QString program = RegistrationProgram();
  if (program.isEmpty())
    return false;
  return QProcess::startDetached(program, {"/s", QString::fromStdString(path)});
}

bool RegisterAndWait(const std::string &path, int timeoutMs) {
  QString program = RegistrationProgram();
  if (program.isEmpty() || !QCoreApplication::instance())
    return false;
  // The process outlives a wait that gives up: it belongs to the application and deletes itself
  // when it ends, so a slow registration still completes for the next attempt.
  struct Outcome {
    bool done = false;
    bool ok = false;
  };
  auto outcome = std::make_shared<Outcome>();
  auto *process = new QProcess(QCoreApplication::instance());
  QObject::connect(process, &QProcess::finished, process,
                   [process, outcome](int code, QProcess::ExitStatus status) {
                     outcome->done = true;
                     outcome->ok = status == QProcess::NormalExit && code == 0;
                     process->deleteLater();
                   });
  QObject::connect(process, &QProcess::errorOccurred, process,
                   [process, outcome](QProcess::ProcessError error) {
                     if (error == QProcess::FailedToStart) {
                       outcome->done = true;
                       process->deleteLater();
                     }
                   });
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  process->start(program, {"/s", QString::fromStdString(path)});
  QElapsedTimer clock;
  clock.start();
  while (!outcome->done && clock.elapsed() < timeoutMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!outcome->done)
      QThread::usleep(1000);
  }
  return outcome->ok;
}

} // namespace dorv::platform
