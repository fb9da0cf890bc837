#include "balloon/Flight.h"

void balloonFrame() {}
