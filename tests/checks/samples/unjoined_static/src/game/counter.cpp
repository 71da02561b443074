#include "game/counter.h"

namespace Brolt {
namespace {

int lastValue = 0;
const int kStart = 1;
constexpr int kEnd = 2;

// Not run state: a sample that says why it stays.
int kept = 0;

int joined = 0;
const Platform::RunState::Entry joinedRunState("joined", [] { joined = 0; });

int& Calls() {
    static int calls = 0;
    return calls;
}

void Declared(int value);

}  // namespace

int Counter::total = kStart;

void Counter::Reset() {}

}  // namespace Brolt
