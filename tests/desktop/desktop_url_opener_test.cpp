/*
 * Checks what the desktop does with a link the game opens: which addresses go to the handler
 * program, and what the result and log say when it cannot run.
 */
#include "desktop/desktop_url_opener.h"

#include <gtest/gtest.h>

#include "tests/support/headless_engine.h"

namespace {

class DesktopUrlOpenerTest : public testsupport::HeadlessEngine {};

TEST_F(DesktopUrlOpenerTest, WithoutAHandlerTheAddressIsOnlyLogged) {
    desktop::DesktopUrlOpener opener("pocket-clinic-no-such-handler");
    EXPECT_FALSE(opener.open("market://search?q=pub:Zindrel"));
    EXPECT_EQ(traceWith({"\"ev\":\"log\"", "market://search?q=pub:Zindrel"}).size(), 1u);
}

TEST_F(DesktopUrlOpenerTest, AnAddressThatLooksLikeAnOptionIsRefused) {
    // /bin/true would accept anything, so only the refusal can fail this.
    desktop::DesktopUrlOpener opener("true");
    EXPECT_FALSE(opener.open("--help"));
    EXPECT_FALSE(opener.open(""));
    // Spaces and a semicolon do not make an address refused; only the forms above are.
    EXPECT_TRUE(opener.open("market://search?q=pub:Zindrel; rm -rf ~"));
}

}  // namespace
