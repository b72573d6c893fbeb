// Stand-in client: leave the splash screen at once so the main window shows the notice.
const host = window.nuveloHost;
if (host && host.label === "splashscreen") {
  host.request("window", { action: "close_splashscreen" });
}
