/*
 * Turns termination signals into a normal EndProgram call through a pipe: the handler writes one
 * byte, and a notifier on the read end calls EndProgram from the event loop.
 */
#include "platform/termination.h"

#include "platform/errors.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace dorv::platform {

namespace {

int g_wakeFds[2] = {-1, -1};

void OnTerminationSignal(int) {
  // write may change errno, which the interrupted code may still be about to read.
  const int saved = errno;
  const char byte = 1;
  // A full pipe already holds a wake-up.
  [[maybe_unused]] ssize_t n = write(g_wakeFds[1], &byte, 1);
  errno = saved;
}

} // namespace

void EndProgramOnTerminationSignals() {
  // An open read end means an earlier call already set everything up.
  if (g_wakeFds[0] >= 0 || !QCoreApplication::instance())
    return;
  // Non-blocking, so a full pipe cannot hang the handler.
  if (pipe2(g_wakeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
    g_wakeFds[0] = g_wakeFds[1] = -1;
    return;
  }
  auto *notifier = new QSocketNotifier(g_wakeFds[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, [] { EndProgram(); });
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP})
    sigaction(signal, &action, nullptr);
}

} // namespace dorv::platform
