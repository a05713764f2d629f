// tableserver: a practice table for the dorv client, with three bot players.

#include "server.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace tableserver;

namespace {

// Prints to stderr only and leaves ending the process to the caller.
void Usage() {
  std::fprintf(stderr, "usage: tableserver [--port N] [--seed N] [--seat 0-3] [--turn-seconds 0-15]\n"
                       "                   [--missed-turns N] [--bot-think-ms N] [--wall-reserve N]\n"
                       "                   [--first-hand-without-ready]"
                       " [--wild-before-deal] [--no-meld-claims] [--dice-doubling]\n"
                       "                   [--props] [--ready-without-choice] [--no-ready-hands]\n"
                       "                   [--once] [--log FILE]\n"
                       "                   [--coins N] [--min-coins N] [--bot-leaves-after HANDS]\n"
                       "                   [--players-leave-after HANDS] [--end-notice-after HANDS]"
                       " [--gift-after HANDS]\n"
                       "                   [--watch SEAT [--watch-join-discards N]]\n"
                       "--watch: the client only watches a table of four bots, the player of SEAT (user\n"
                       "id 900000 + SEAT), joining a hand after N discards (8 unless told).\n"
                       "--ready-without-choice: the ready-hand offer declares the open kind only;\n"
                       "--no-ready-hands: nobody declares a ready hand.\n");
}

// Accepts text only when strtoll consumes all of it and the value lies in low..high, both ends
// included. "12x" stops at the x and fails, "" fails because no digit was read, and out keeps its
// old value on failure.
bool Number(const char *text, long long low, long long high, long long &out) {
  char *end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so a stale value would turn a
  // good number away.
  errno = 0;
  long long value = std::strtoll(text, &end, 10);
  if (errno || end == text || *end || value < low || value > high)
    return false;
  out = value;
  return true;
}

} // namespace

// Options apply from left to right, so a repeated one takes its last value. Status 2 means a bad
// command line or log file, 1 a port that could not be opened.
int main(int argc, char **argv) {
  // Must exist before the Server, whose sockets and timers depend on Qt's event handling.
  QCoreApplication app(argc, argv);
  ServerOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    long long n = 0;
    // Reads the argument after the current option. A missing or bad number ends the process here,
    // so the calls below need no error check: "--seat 4" prints the range 0 to 3 and exits with 2.
    // The limits given also keep the narrowing casts lossless, as 65535 does for quint16.
    auto value = [&](long long low, long long high) {
      if (i + 1 >= argc || !Number(argv[i + 1], low, high, n)) {
        std::fprintf(stderr, "tableserver: %s needs a number from %lld to %lld\n", arg.c_str(), low, high);
        std::exit(2);
      }
      // i is captured by reference: this step keeps the loop from reading the number as the next
      // option.
      ++i;
      return n;
    };
    if (arg == "--port")
      options.port = quint16(value(0, 65535));
    else if (arg == "--seed")
      options.table.seed = uint64_t(value(0, INT64_MAX));
    else if (arg == "--seat")
      options.table.humanSeat = int(value(0, 3));
    else if (arg == "--turn-seconds")
      options.table.turnSeconds = int(value(0, 15));
    else if (arg == "--missed-turns")
      options.table.missedTurnLimit = int(value(0, 255));
    else if (arg == "--bot-think-ms")
      options.table.botThinkMs = int(value(0, 60000));
    else if (arg == "--watch")
      options.table.watchSeat = int(value(0, 3));
    else if (arg == "--watch-join-discards")
      options.table.watchJoinDiscards = int(value(0, 200));
    else if (arg == "--wall-reserve")
      options.table.wallReserve = int(value(0, 80));
    else if (arg == "--coins")
      options.table.humanCoins = value(0, INT64_MAX);
    else if (arg == "--min-coins")
      options.table.minCoins = value(0, INT64_MAX);
    else if (arg == "--bot-leaves-after")
      options.table.botLeavesAfter = int(value(0, 100000));
    else if (arg == "--players-leave-after")
      options.table.playersLeaveAfter = int(value(0, 100000));
    else if (arg == "--end-notice-after")
      options.table.endNoticeAfter = int(value(0, 100000));
    else if (arg == "--gift-after")
      options.table.giftAfter = int(value(0, 100000));
    else if (arg == "--first-hand-without-ready")
      options.table.firstHandWithoutReady = true;
    else if (arg == "--dice-doubling")
      options.table.diceDoubling = true;
    else if (arg == "--props")
      options.table.props = true;
    else if (arg == "--wild-before-deal")
      options.table.wildBeforeDeal = true;
    else if (arg == "--no-meld-claims")
      options.table.meldClaims = false;
    else if (arg == "--ready-without-choice")
      options.table.readyKindChoice = false;
    else if (arg == "--no-ready-hands")
      options.table.readyOffers = options.table.botsDeclare = false;
    else if (arg == "--once")
      options.once = true;
    else if (arg == "--log" && i + 1 < argc) {
      // Append mode keeps the lines of earlier runs. The increment happens here, so argv[i] below
      // is the file name that perror reports.
      options.log = std::fopen(argv[++i], "a");
      if (!options.log) {
        std::perror(argv[i]);
        return 2;
      }
    } else {
      // Reached by an unknown option and also by "--log" as the last argument, since its branch
      // requires a following name.
      Usage();
      return 2;
    }
  }
  Server server(options);
  // Listen has already logged the reason for a failure.
  if (!server.Listen())
    return 1;
  // Runs until something calls quit, as the server does under --once when its table is gone.
  return app.exec();
}
