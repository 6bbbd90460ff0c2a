package org.raisegame.host;

/** The GameFeat game wall. */
public final class GameWall {
    private GameWall() {}

    public static void showWall() { HostCalls.record(GameWall.class, "showWall"); }
}
