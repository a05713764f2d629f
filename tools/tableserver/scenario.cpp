/*
 * Records a test script as a list of steps and then plays it against the scripted server. The
 * chained calls only append to the list; Run walks it in order, sending, calling back, or turning
 * the Qt event loop while it waits. One cursor into the received packets is shared by all the
 * awaiting steps, so a packet passed over by one is not offered to the next. The first step that
 * fails ends the run and leaves its reason in failure_.
 */
#include "scenario.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace tableserver {

// The command is big-endian in bytes 2 and 3: 0x01, 0x02 reads as 258.
PacketMatch IsCommand(int command) {
  return [command](const Packet &p) { return (p[2] << 8 | p[3]) == command; };
}

// The arguments are captured by value because the matcher runs long after this call returns.
PacketMatch IsPacket(int command, int seat, int w0, int w1, int w2, int w3) {
  return [=](const Packet &p) {
    ClientPacket c = Decode(p);
    int words[4] = {w0, w1, w2, w3};
    if (c.command != command || (seat >= 0 && c.seat != seat))
      return false;
    for (int k = 0; k < 4; ++k)
      if (words[k] >= 0 && c.param[k] != words[k])
        return false;
    return true;
  };
}

Scenario::Scenario(dorv::tools::ScriptedServer &server, uint8_t echoA, uint8_t echoB)
    : server_(server), echo_{echoA, echoB} {
  // The scenario answers the login itself.
  server_.loginReply.reset();
  server_.reconnectReply.reset();
  server_.afterLogin.clear();
}

// The echo bytes are written when the step is added, so the stored packet goes out unchanged in
// Run.
Scenario &Scenario::Send(Packet packet) {
  if (packet[3] == 29)
    SetSessionEcho(packet, 0, 0);
  else
    SetSessionEcho(packet, echo_[0], echo_[1]);
  Step s;
  s.kind = Step::SendPacket;
  s.packet = packet;
  steps_.push_back(std::move(s));
  return *this;
}

Scenario &Scenario::Wait(int ms) {
  Step s;
  s.kind = Step::Pause;
  s.ms = ms;
  steps_.push_back(s);
  return *this;
}

Scenario &Scenario::Expect(std::string what, PacketMatch match, int timeoutMs) {
  Step s;
  s.kind = Step::Await;
  s.ms = timeoutMs;
  s.what = std::move(what);
  s.match = std::move(match);
  steps_.push_back(std::move(s));
  return *this;
}

// The callback runs while Run iterates over steps_, so it must not add steps itself.
Scenario &Scenario::Do(std::function<void()> step) {
  Step s;
  s.kind = Step::Call;
  s.call = std::move(step);
  steps_.push_back(std::move(s));
  return *this;
}

bool Scenario::Run() {
  for (const Step &step : steps_) {
    switch (step.kind) {
    case Step::SendPacket:
      server_.Send(step.packet);
      QCoreApplication::processEvents();
      break;
    case Step::Call: step.call(); break;
    case Step::Pause:
    case Step::Await: {
      QElapsedTimer timer;
      timer.start();
      // A pause counts as found from the start: it sits out its time and cannot fail. An await
      // with a timeout of 0 skips the loop and fails at once.
      bool found = step.kind == Step::Pause;
      while (timer.elapsed() < step.ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (step.kind == Step::Await) {
          const auto &got = server_.Received();
          // The increment still runs after a match, before found stops the loop: a match at index
          // 3 leaves the cursor at 4 for the next await.
          for (; cursor_ < got.size() && !found; ++cursor_) {
            const Packet &p = got[cursor_].bytes;
            if (!step.match(p))
              continue;
            found = true;
            last_ = p;
            int command = p[2] << 8 | p[3];
            // Checked on the matching packet alone; skipped packets may carry any echo.
            bool echoed = p[260] == echo_[0] && p[261] == echo_[1];
            // The first login and the leave packet carry no echo; everything else must.
            bool leave = command == 16 && (p[14] | p[15]) == 0;
            if (command != 18 && !leave && !echoed) {
              failure_ = step.what + ": the client did not echo the session bytes";
              return false;
            }
          }
          if (found)
            break;
        }
        QThread::msleep(5);
      }
      if (!found) {
        failure_ = "timed out waiting for " + step.what;
        return false;
      }
      break;
    }
    }
  }
  return true;
}

} // namespace tableserver
