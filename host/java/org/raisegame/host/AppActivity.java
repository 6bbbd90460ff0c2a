package org.raisegame.host;

/** The host activity: Adfurikun advertising, analytics, notifications, links, review, sharing. */
public final class AppActivity {
    private AppActivity() {}

    public static void showAdfurikunIntersAd() { HostCalls.record(AppActivity.class, "showAdfurikunIntersAd"); }
    public static void adfurikunLoadBanner() { HostCalls.record(AppActivity.class, "adfurikunLoadBanner"); }
    public static void showAdfurikunBanner() { HostCalls.record(AppActivity.class, "showAdfurikunBanner"); }
    public static void hideAdfurikunBanner() { HostCalls.record(AppActivity.class, "hideAdfurikunBanner"); }
    public static void adfurikunLoadIcon() { HostCalls.record(AppActivity.class, "adfurikunLoadIcon"); }
    public static void showAdfurikunIcon() { HostCalls.record(AppActivity.class, "showAdfurikunIcon"); }
    public static void hideAdfurikunIcon() { HostCalls.record(AppActivity.class, "hideAdfurikunIcon"); }

    public static void trackEvent(String category, String action, String label) {
        HostCalls.record(AppActivity.class, "trackEvent", category, action, label);
    }

    public static void trackView(String name) { HostCalls.record(AppActivity.class, "trackView", name); }

    public static void showLocalNotification(String text, int delaySeconds, int id) {
        HostCalls.record(AppActivity.class, "showLocalNotification", text, delaySeconds, id);
    }

    public static void cancelLocalNotification(int id) {
        HostCalls.record(AppActivity.class, "cancelLocalNotification", id);
    }

    public static void showOpenUrl(String url) { HostCalls.record(AppActivity.class, "showOpenUrl", url); }
    public static void ReviewGoogleReview() { HostCalls.record(AppActivity.class, "ReviewGoogleReview"); }

    public static void snsPost(String text, String imagePath, String packageName) {
        HostCalls.record(AppActivity.class, "snsPost", text, imagePath, packageName);
    }

    public static void showTweetDialog(String text) { HostCalls.record(AppActivity.class, "showTweetDialog", text); }
}
