// The short noise tick every button press makes. One call site for all buttons, so the sound
// output is plugged in here alone.
#pragma once

void start_click_tick();
