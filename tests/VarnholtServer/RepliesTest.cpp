/*
 * Checks where an error banner is put into a page and that its text is escaped for HTML.
 */
#include "VarnholtServer/Replies.h"
#include "support/Test.h"

namespace VarnholtServer {
namespace {

TEST(Banner, StandsBeforeTheLastContentOfAWholePageElseInFront) {
  const std::string content = "<div style='overflow: auto'><center><table>\n";
  const std::string end = "</body></html>";
  const std::string banner = R"(<pre style="color: red">&lt;b&gt; &amp; &quot;</pre>)";
  const std::string boxed =
      "<center><table width=95%><tr><td>" + banner + "</td></tr></table></center><br>";
  // In the last page the box goes before the second of three content blocks, the last one ahead of
  // the closing tags. The third page starts with its content and gets the plain banner.
  const std::pair<std::string, std::string> cases[] = {
      {"", banner},
      {"a" + content, banner + "a" + content},
      {content + end, banner + content + end},
      {"a" + content + content + end + content, "a" + content + boxed + content + end + content}};
  for (const auto& [page, expected] : cases) {
    EXPECT_EQ(add_error_banner("<b> & \"", page), expected);
  }
}

}  // namespace
}  // namespace VarnholtServer
