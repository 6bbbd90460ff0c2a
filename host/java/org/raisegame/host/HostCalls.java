package org.raisegame.host;

import java.util.HashSet;
import java.util.Set;

/** Records every call that reaches a host class; prints it when "rg.host.print" is true. */
public final class HostCalls {
    private static final boolean PRINT = Boolean.getBoolean("rg.host.print");
    private static final Set<String> failNext = new HashSet<>();
    private static boolean nativeSink = false;

    private HostCalls() {}

    static synchronized void record(Class<?> owner, String method, Object... args) {
        String className = owner.getName().replace('.', '/');
        String[] texts = new String[args.length];
        for (int i = 0; i < args.length; ++i) texts[i] = String.valueOf(args[i]);
        if (PRINT) System.out.println("[host] " + className + "." + method + "(" + String.join(", ", texts) + ")");
        if (nativeSink) nativeRecord(className, method, texts);
        if (failNext.remove(method)) throw new IllegalStateException("host method " + method + " failed");
    }

    /** Makes the next call of the named method throw after it was recorded (for tests). */
    public static synchronized void failNext(String method) { failNext.add(method); }

    /** Called by the embedded JVM's starter once it has registered nativeRecord. */
    static synchronized void enableNativeSink() { nativeSink = true; }

    private static native void nativeRecord(String className, String method, String[] args);
}
