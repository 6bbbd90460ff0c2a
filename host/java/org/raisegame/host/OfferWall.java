package org.raisegame.host;

/** The Metaps offer wall. Points earned there come back through OfferWallReceiver. */
public final class OfferWall {
    private OfferWall() {}

    public static void goMetapsOfferWall() { HostCalls.record(OfferWall.class, "goMetapsOfferWall"); }
}
