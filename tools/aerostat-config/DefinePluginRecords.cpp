#include "host/Records.h"

// The plug-in defines the settings record beside its script loop, which the checker does not
// link; the loader the checker runs fills this one.
BalloonSettings balloonSettings;
