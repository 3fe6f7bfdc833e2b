/*
 * Checks that a mail draft becomes an xdg-email argument list and a mailto URL, and that a
 * recipient which could pass for an option, a second address or a query is refused by both.
 */
#include <gtest/gtest.h>

#include <QUrlQuery>

#include "platform/ui/ShareSheetLauncher.h"

using platform::MailDraft;
using platform::ShareSheetLauncher;

TEST(ShareSheetLauncher, EveryPartOfAMailIsItsOwnArgumentAndOptionsCannotBeSmuggledIn) {
  MailDraft draft;
  draft.toRecipients = {"support@example.com"};
  // Quotes, a semicolon and a tilde must come through as one unchanged argument.
  draft.subject = "Tavrin 1.0 \"quoted\"; rm -rf ~";
  draft.body = "<p>Line &amp; more</p>";
  draft.bodyIsHTML = true;
  draft.attachmentPaths = {"/tmp/Cut Files/Real Estate/SVGs/3.svg"};
  const auto args = ShareSheetLauncher::xdgEmailArguments(draft);
  ASSERT_TRUE(args.has_value());
  // Expected order: --utf8, the subject, the body with its HTML tags stripped and entities
  // decoded, each attachment after --attach, and the recipients last.
  EXPECT_EQ(*args, QStringList({"--utf8", "--subject", draft.subject, "--body", "Line & more", "--attach",
                                "/tmp/Cut Files/Real Estate/SVGs/3.svg", "support@example.com"}));

  // Each of these must be refused: a leading dash, a space, a query part, an empty address and one
  // with no @.
  for (const QString& address :
       {"--attach=/etc/passwd", "-x@example.com", "a b@example.com", "a@b?cc=x@y", "", "nobody"}) {
    draft.toRecipients = {address};
    EXPECT_FALSE(ShareSheetLauncher::xdgEmailArguments(draft).has_value()) << address.toStdString();
    EXPECT_TRUE(ShareSheetLauncher::mailtoUrl(draft).isEmpty()) << address.toStdString();
  }
}

TEST(ShareSheetLauncher, MailtoLinksKeepReservedCharactersOfSubjectAndBody) {
  MailDraft draft;
  draft.toRecipients = {"support@example.com"};
  draft.subject = "A&B = C+D";
  draft.body = "100% sure?\nYes & no";
  const QUrl url = ShareSheetLauncher::mailtoUrl(draft);
  EXPECT_EQ(url.scheme(), "mailto");
  EXPECT_EQ(url.path(), "support@example.com");
  const QUrlQuery query(url);
  // Read back fully decoded, so '&', '=', '+', '%' and the newline must survive the round trip.
  EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), draft.subject);
  EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), draft.body);
}
