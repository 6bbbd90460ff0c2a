#pragma once
// The native methods the host calls into. The offer-wall receiver's class path is a setting,
// so its GetRewardPoint is registered by name instead of being exported under a fixed JNI symbol.

namespace Host {

// Registers the native methods on the host classes of the current Java VM; false (logged)
// when no VM runs or a class is missing. The embedded JVM's users call it after the start;
// on the phone JNI_OnLoad does.
bool registerNativeEntries();

}  // namespace Host
