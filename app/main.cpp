// Program entry: the application object in the light appearance, the command line, and the
// delegate that launches the app.
#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <cstdio>
#include <optional>

#include "app/AppDelegate.h"
#include "platform/services/RemoteConfig.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DeviceIdiom.h"

int main(int argc, char** argv) {
  // Runs before the QApplication exists, so its start-up work overlaps the creation of the
  // application object.
  AppDelegate::prepareLaunch();
  QApplication app(argc, argv);
  QApplication::setOrganizationName("Tavrin");
  QApplication::setApplicationName("Tavrin");
  // Set before any widget is created.
  platform::Appearance::applyLight();

  QCommandLineParser parser;
  parser.setApplicationDescription("Prepares designs for sublimation printing and craft cutting.");
  parser.addHelpOption();
  const QCommandLineOption idiom(
      "idiom", "Lay out for a \"phone\" or a \"pad\" (by default the screen's size decides).", "idiom");
  const QCommandLineOption remoteConfig("remote-config", "Where the remote configuration is read.", "URL");
  const QCommandLineOption quitAfter("quit-after", "Quit after this many milliseconds.", "MS");
  parser.addOptions({idiom, remoteConfig, quitAfter});
  parser.addPositionalArgument("url", "A link to open with the app.", "[url]");
  // QCommandLineParser::process exits the program on --help or on an unknown option.
  parser.process(app);

  std::optional<platform::UserInterfaceIdiom> requested;
  if (parser.isSet(idiom)) {
    // An unknown name gives no idiom and the program exits with status 2.
    requested = platform::DeviceIdiom::fromName(parser.value(idiom));
    if (!requested) {
      fprintf(stderr, "Unknown --idiom \"%s\": use phone or pad.\n", qPrintable(parser.value(idiom)));
      return 2;
    }
  }
  // Once per run: the screens never switch idiom when the window is resized.
  platform::DeviceIdiom::chooseAtStart(requested);
  if (parser.isSet(remoteConfig))
    platform::RemoteConfig::shared().setSourceURL(QUrl(parser.value(remoteConfig)));
  if (parser.isSet(quitAfter)) {
    bool ok = false;
    const int ms = parser.value(quitAfter).toInt(&ok);
    // Rejects text such as "abc" and negative numbers like "-5". Zero is accepted and quits as
    // soon as the event loop runs.
    if (!ok || ms < 0) {
      fprintf(stderr, "--quit-after takes a number of milliseconds, not \"%s\".\n",
              qPrintable(parser.value(quitAfter)));
      return 2;
    }
    QTimer::singleShot(ms, &app, &QApplication::quit);
  }

  AppDelegate delegate;
  // Launch comes first, so the window exists before any link is handled. Each positional argument
  // is then handed over in order, including ones that do not parse as a URL.
  delegate.application(QVariantMap());
  for (const QString& argument : parser.positionalArguments())
    delegate.application(QUrl(argument, QUrl::StrictMode), QVariantMap());
  return app.exec();
}
