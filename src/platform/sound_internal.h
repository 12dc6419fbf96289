// The sound registry's hooks for the rest of the platform. Internal.
#pragma once

namespace sound {

// Stops and forgets every sound; their handles become invalid. For the end of
// a run and for tests that start a fresh back end. Call it while a back end
// is installed (before uninstalling the old one or after installing the new
// one): voices of a driver that is no longer installed are simply dropped.
void CloseAll();

}  // namespace sound
