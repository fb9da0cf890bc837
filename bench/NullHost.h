#pragma once

// A host that does nearly nothing, for timing the plug-in's own work: it keeps the native's hash
// and the last word pushed, counts calls and pushes, and answers from one of two fixed buffers.

#include <cstdint>

namespace nullhost {

// Which of the balloon frame's three situations the answers lead to.
enum class Situation { noBalloon, notAboard, aboard };

void setSituation(Situation situation);
uint64_t calls();
uint64_t pushes();
void advanceTick(uint32_t milliseconds);

} // namespace nullhost
