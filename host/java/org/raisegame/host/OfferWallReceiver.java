package org.raisegame.host;

/** Receives the offer wall's rewards and hands them to the game. */
public final class OfferWallReceiver {
    private OfferWallReceiver() {}

    /** Credits points earned on the offer wall; registered by the game's native library. */
    public static native void GetRewardPoint(int points);

    /** Delivers points from a thread of the host's own, as the offer wall does, and waits for it. */
    public static void deliverFromThread(int points) throws InterruptedException {
        HostCalls.record(OfferWallReceiver.class, "deliverFromThread", points);
        Thread worker = new Thread(() -> GetRewardPoint(points), "offer-wall-reward");
        worker.start();
        worker.join();
    }
}
