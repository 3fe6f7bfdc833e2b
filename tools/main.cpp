// Sample asset generator: writes the asset server tree that the app reads by default, or (with
// --template-images) the pictures the bundled template documents name.
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <thread>

#include "tools/AssetTree.h"
#include "tools/TemplateImages.h"

// Each exit code reports one outcome: 0 is success, 1 is a failed generation, save or stamp, and 2
// is missing required options.
int main(int argc, char** argv) {
  // The offscreen platform lets the tool run without a display. A value the caller has already set
  // is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Writes the sample asset tree."));
  parser.addHelpOption();
  const QCommandLineOption resources(QStringLiteral("resources"),
                                     QStringLiteral("The app's resources folder."), QStringLiteral("dir"));
  const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Where the tree goes."),
                               QStringLiteral("dir"));
  const QCommandLineOption stamp(QStringLiteral("stamp"), QStringLiteral("File touched on success."),
                                 QStringLiteral("file"));
  const QCommandLineOption threads(QStringLiteral("threads"), QStringLiteral("Worker threads."),
                                   QStringLiteral("n"));
  const QCommandLineOption templateImages(QStringLiteral("template-images"),
                                          QStringLiteral("Write the template documents' pictures into dir."),
                                          QStringLiteral("dir"));
  parser.addOptions({resources, out, stamp, threads, templateImages});
  parser.process(app);
  QTextStream err(stderr);

  if (parser.isSet(templateImages)) {
    const int written = TemplateImages::writeAll(parser.value(templateImages));
    err << "assetgen: " << written << " template pictures\n";
    // Succeeds only when every named picture was saved.
    return written == TemplateImages::names().size() ? 0 : 1;
  }
  if (!parser.isSet(resources) || !parser.isSet(out)) {
    err << "assetgen: --resources and --out are required\n";
    return 2;
  }
  QElapsedTimer timer;
  timer.start();
  // An unparsable --threads value gives 0 from toInt(). hardware_concurrency() may report 0, hence
  // the floor of 1.
  const int workers = parser.isSet(threads) ? parser.value(threads).toInt()
                                            : int(std::max(1u, std::thread::hardware_concurrency()));
  AssetTree tree(parser.value(resources), parser.value(out));
  const bool ok = tree.generate(workers);
  // Errors are printed before the result is checked, so a failed run still lists its reasons.
  for (const QString& error : tree.errors()) err << "assetgen: " << error << "\n";
  if (!ok) return 1;
  if (parser.isSet(stamp)) {
    QFile file(parser.value(stamp));
    // Opening with Truncate creates or empties the stamp file; no content is written. If it cannot
    // be opened, the run fails even though the tree was written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
  }
  err << "assetgen: sample asset tree written in " << timer.elapsed() << " ms\n";
  return 0;
}
