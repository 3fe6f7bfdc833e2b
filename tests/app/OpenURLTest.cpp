#include <gtest/gtest.h>

#include "app/AppDelegate.h"

namespace {

using Items = QMap<QString, QString>;

struct LinkCase {
  const char* url;
  std::optional<Items> expected;
};

}  // namespace

TEST(OpenURL, AnswersTrueForEveryURLAndReadsOnlyAppLinksWithAHost) {
  const LinkCase cases[] = {
      {"KR.ios.app://open?template=12&category=Logos", Items{{"template", "12"}, {"category", "Logos"}}},
      {"kr.IOS.APP://open?a=1", Items{{"a", "1"}}},      // scheme in another letter case
      {"KR.ios.app://open", Items{}},                    // no query
      {"KR.ios.app://open?a=1&a=2", Items{{"a", "2"}}},  // a later item wins
      {"KR.ios.app://open?a=1&a", Items{}},              // an item without a value removes
      {"KR.ios.app://open?a=&b", Items{{"a", ""}}},      // an empty value is a value
      {"KR.ios.app://open?name=Cut%20Files&x=1=2", Items{{"name", "Cut Files"}, {"x", "1=2"}}},
      {"KR.ios.app://open?q=a+b", Items{{"q", "a+b"}}},  // "+" stays as written
      {"KR.ios.app:open?a=1", std::nullopt},             // no host
      {"KR.ios.app:///path?a=1", std::nullopt},          // empty host
      {"https://example.com/?a=1", std::nullopt},        // another scheme
      {"KR.ios.apps://open?a=1", std::nullopt},
      {"", std::nullopt},
      {"::not a url", std::nullopt},
  };
  AppDelegate delegate;
  for (const LinkCase& c : cases) {
    const QUrl url(QString::fromUtf8(c.url), QUrl::StrictMode);
    EXPECT_EQ(AppDelegate::linkQueryItems(url), c.expected) << c.url;
    EXPECT_TRUE(delegate.application(url, QVariantMap())) << c.url;
  }
  EXPECT_EQ(delegate.window(), nullptr) << "opening a link changes nothing in the app";
}
