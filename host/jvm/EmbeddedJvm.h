#pragma once
// Starts a JVM inside this process (the desktop runner and the JVM tests) with the project's
// host classes on its class path, and makes it the engine's current Java VM. Host calls are
// then recorded in host::HostCallLog. A process can start one JVM; it runs until the process ends.
#include <string>
#include <vector>

namespace host {

struct JvmOptions {
    // Empty: the setting RG_HOST_JAR.
    std::string classPath;
    // The host classes print every call to standard output.
    bool printHostCalls = false;
    // The JVM's extra JNI checks (a call with an exception pending is fatal under them).
    bool checkJni = false;
    std::vector<std::string> extraOptions;
};

class EmbeddedJvm {
public:
    // True when the JVM runs (started now or before).
    static bool start(const JvmOptions& options = {});
    static bool isRunning();
};

}  // namespace host
