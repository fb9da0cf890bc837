#pragma once

// The exit statuses aerostat-config's commands share, beside 0 for done.

// A value not used, or not to be written, as the player wrote it.
constexpr int refusedStatus = 1;

// A usage error, or a file or folder that cannot be read or written.
constexpr int usageErrorStatus = 2;
