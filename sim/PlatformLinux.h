#pragma once

namespace sim {

// The linked plug-in's process-wide records back to their values at library load: the settings
// at their defaults, no session, an empty key table and settings document, no script start
// counted, no settings watch and no log, no module registered by the library entry. (Under Wine
// a fresh load of the DLL does the same.)
void resetPluginRecords();

} // namespace sim
