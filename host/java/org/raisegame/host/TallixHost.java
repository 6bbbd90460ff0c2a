package org.raisegame.host;

/** The configuration library's host class: the version text and an installation id. */
public final class TallixHost {
    private static String versionNo = System.getProperty("rg.versionNo", "");
    private static String uniqueId = System.getProperty("rg.uniqueId", "");

    private TallixHost() {}

    public static synchronized String getVersionNo() {
        HostCalls.record(TallixHost.class, "getVersionNo");
        return versionNo;
    }

    public static synchronized String getUniqueId() {
        HostCalls.record(TallixHost.class, "getUniqueId");
        return uniqueId;
    }

    /** Replaces both texts (null is answered as null); for tests. */
    public static synchronized void setTexts(String version, String id) {
        versionNo = version;
        uniqueId = id;
    }
}
