#pragma once

// Steers, keeps the blip and the prompts, and deletes a far balloon: once per pass.
void balloonFrame();
