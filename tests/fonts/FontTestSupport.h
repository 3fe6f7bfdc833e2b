#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <functional>
#include <ostream>

#include "common/AssetBaseURL.h"
#include "fonts/FontCatalogueVC.h"
#include "fonts/FontScreens.h"
#include "fonts/FontsVC.h"
#include "fonts/ShareFontVC.h"
#include "platform/core/Console.h"
#include "platform/core/DocumentsFolder.h"
#include "platform/core/Reachability.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/Window.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/support/LoopbackHttpServer.h"

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out) {
  *out << "{";
  for (const QString& text : list) *out << "\n  \"" << text.toStdString() << '"';
  *out << " }";
}

namespace fonttest {

using editortest::waitUntil;

// Lets queued main-queue work run.
inline void settle(int ms = 60) { QTest::qWait(ms); }

inline QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline const QString kScriptFontPath =
    QStringLiteral("/usr/share/fonts/opentype/dancingscript/DancingScript-Regular.otf");
inline const QString kSansFontPath = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// The bytes of the font at `path` under new names: every `from` in its name table (family, full
// and PostScript names) becomes a fresh text of the same length, so the font is one the process has
// never seen and its registration really happens. `newName` receives the replacement.
inline QByteArray renamedFont(const QString& path, const QByteArray& from, QString* newName) {
  static int counter = 0;
  QByteArray to = "Tv";
  for (int n = counter++, i = 2; i < from.size(); ++i, n /= 26) to.append(char('a' + n % 26));
  *newName = QString::fromLatin1(to);
  QByteArray font = readFile(path);
  auto u16 = [&](int at) {
    return qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(font.constData() + at));
  };
  auto u32 = [&](int at) {
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(font.constData() + at));
  };
  QByteArray wide, wideTo;
  for (int i = 0; i < from.size(); ++i) {
    wide.append('\0').append(from[i]);
    wideTo.append('\0').append(to[i]);
  }
  const int tables = u16(4);
  for (int t = 0; t < tables; ++t) {
    const int record = 12 + 16 * t;
    if (font.mid(record, 4) != "name") continue;
    const int offset = int(u32(record + 8));
    const int length = int(u32(record + 12));
    QByteArray table = font.mid(offset, length);
    table.replace(from, to).replace(wide, wideTo);
    font.replace(offset, length, table);
  }
  return font;
}

// A script font under a new name, and its PostScript name and family.
struct FreshFont {
  QByteArray bytes;
  QString postScriptName;
  QString family;
};
inline FreshFont freshScriptFont() {
  QString name;
  FreshFont font;
  font.bytes = renamedFont(kScriptFontPath, "Dancing", &name);
  font.postScriptName = platform::FontRegistry::postScriptName(font.bytes).value_or(QString());
  font.family = name + QStringLiteral(" Script");
  return font;
}

// A private documents folder, a loopback asset server as the asset base URL, and a network that
// is up, for as long as the object lives.
class FontEnvironment {
 public:
  FontEnvironment() {
    platform::DocumentsFolder::setOverride(documents_.path());
    setAssetBaseURL(server.baseUrl().toString());
    setOnline(true);
  }
  ~FontEnvironment() {
    platform::Reachability::setFlagsSource({});
    resetAssetBaseURL();
    platform::DocumentsFolder::setOverride(QString());
  }

  void setOnline(bool online) {
    platform::Reachability::setFlagsSource([online]() -> std::optional<unsigned> {
      return online ? unsigned(platform::Reachability::Reachable) : 0u;
    });
  }
  QString documents() const { return documents_.path(); }
  QString documentsFile(const QString& relative) const { return QDir(documents_.path()).filePath(relative); }

  testenv::LoopbackHttpServer server;

 private:
  QTemporaryDir documents_;
};

// A font catalogue screen at the root of a navigation controller in a shown window.
template <class Screen>
class CatalogueHarness {
 public:
  explicit CatalogueHarness(QSize size = QSize(390, 844)) {
    registerFontScreens();
    screen = new Screen;
    navigation = new platform::NavigationController(screen);
    window.setRootViewController(navigation);
    window.resize(size);
    window.makeKeyAndVisible();
    waitUntil([this] { return screen->isAppeared(); });
  }

  bool overlayShown() const { return platform::ProgressOverlay::overlayFor(screen->view()) != nullptr; }
  ShareFontVC* preview() const {
    return navigation ? dynamic_cast<ShareFontVC*>(navigation->topViewController()) : nullptr;
  }
  // Waits until the list shows `categories` chips.
  bool waitForChips(int categories) {
    return waitUntil([&] { return screen->parentCV->numberOfItems(0) == categories; });
  }

  platform::Console::Capture console;
  platform::Window window;
  QPointer<platform::NavigationController> navigation;
  QPointer<Screen> screen;
};

// A font list document of categories (server folder, title) each with fonts (file name, title).
struct ListFont {
  QString name;
  QString title;
};
struct ListCategory {
  QString folder;
  QString title;
  QList<ListFont> fonts;
};
inline QByteArray fontListJson(const QList<ListCategory>& categories) {
  QByteArray json = "{\"FontsCateegories\": [";
  for (int c = 0; c < categories.size(); ++c) {
    if (c) json += ",";
    json += "{\"fontName\": \"" + categories[c].folder.toUtf8() + "\", \"fontTitle\": \"" +
            categories[c].title.toUtf8() + "\", \"fontList\": [";
    for (int f = 0; f < categories[c].fonts.size(); ++f) {
      if (f) json += ",";
      json += "{\"fontName\": \"" + categories[c].fonts[f].name.toUtf8() + "\", \"fontTitle\": \"" +
              categories[c].fonts[f].title.toUtf8() + "\"}";
    }
    json += "]}";
  }
  return json + "]}";
}

inline const QString kFontListPath = QStringLiteral("/TemplatesForAllAssets/FontList-V1.json");

// A font screen showing one category (server folder `folder`) with the fonts `names`.
template <class Screen = FontsVC>
inline std::unique_ptr<CatalogueHarness<Screen>> screenWith(FontEnvironment& env, const QString& folder,
                                                            const QStringList& names,
                                                            const QString& listPath = kFontListPath) {
  ListCategory category{folder, QStringLiteral("Fonts"), {}};
  for (const QString& name : names) category.fonts.append({name, name + QStringLiteral(" title")});
  env.server.route(listPath, fontListJson({category}));
  auto harness = std::make_unique<CatalogueHarness<Screen>>();
  EXPECT_TRUE(harness->waitForChips(1));
  EXPECT_TRUE(waitUntil([&] { return !harness->overlayShown(); }));
  harness->console.clear();
  return harness;
}

template <class Screen>
inline void tapFont(CatalogueHarness<Screen>& harness, int row) {
  harness.screen->collectionView->tapItem(platform::IndexPath::forItem(row));
}

}  // namespace fonttest
