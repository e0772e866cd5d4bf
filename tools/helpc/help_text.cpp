/*
 * Parses the help source line by line. A line starting with '@' opens a topic, '=' adds a heading,
 * '!' adds keywords, and any other line is gathered into text_ until an empty line, a topic or a
 * heading turns it into a paragraph of spans. Each jump is recorded with its topic, paragraph and
 * span indices while parsing. Finish resolves the jumps only after every name is known, so a jump
 * may point to a later topic. ParseHelpText strips a trailing CR and numbers the lines from 2,
 * since the first line is the title.
 */
#include "help_text.h"

#include <map>
#include <sstream>
#include <stdexcept>

#include "context_hash.h"

namespace {

// Marks where a jump's span sits, so that Finish can fill in its target later; line is used in
// error messages.
struct Jump {
  size_t topic, paragraph, span;
  std::string name;
  int line;
};

class Parser {
 public:
  HelpDocument doc;

  void Line(const std::string& line, int number) {
    line_ = number;
    if (line.empty()) return EndParagraph();
    switch (line[0]) {
      case '@': EndParagraph(), StartTopic(line); return;
      // A heading is a paragraph with true as its first field and a single span, the text after
      // '='. A '!' line, by contrast, does not end the pending paragraph.
      case '=': EndParagraph(), Current().paragraphs.push_back({true, {{After(line)}}}); return;
      case '!': AddKeywords(After(line)); return;
      default:
        if (text_.empty()) text_line_ = number;
        text_ += (text_.empty() ? "" : " ") + line;
    }
  }

  void Finish() {
    EndParagraph();
    for (const Jump& j : jumps_) {
      auto target = names_.find(j.name);
      if (target == names_.end()) Fail(j.line, "a jump to no topic: " + j.name);
      // Fail throws, so the lookup never reaches end(). The target is the topic's index in
      // doc.topics.
      doc.topics[j.topic].paragraphs[j.paragraph].spans[j.span].jump = target->second;
    }
  }

 private:
  std::string text_;
  std::map<std::string, int> names_;
  std::vector<Jump> jumps_;
  int line_ = 0, text_line_ = 0;  // the line read, the first of the paragraph

  [[noreturn]] static void Fail(int line, const std::string& what) {
    throw std::runtime_error("line " + std::to_string(line) + ": " + what);
  }

  static std::string After(const std::string& line) {
    size_t start = line.find_first_not_of(' ', 1);
    return start == std::string::npos ? "" : line.substr(start);
  }

  HelpTopic& Current() {
    // Reports the first line of the pending paragraph if there is one, otherwise the current line.
    if (doc.topics.empty()) Fail(text_.empty() ? line_ : text_line_, "text before the first topic");
    return doc.topics.back();
  }

  void StartTopic(const std::string& line) {
    HelpTopic topic;
    std::istringstream words(line);
    std::string word;
    // Every leading word that starts with '@' is an id: all-digit ids are context numbers, and any
    // other id is the one name, which must be unique. The loop stops at the first other word and
    // leaves it in word.
    while (words >> word && word[0] == '@') {
      std::string id = word.substr(1);
      if (id.empty()) Fail(line_, "an empty topic id");
      if (id.find_first_not_of("0123456789") == std::string::npos)
        topic.contexts.push_back(uint32_t(std::stoul(id)));
      else if (!topic.name.empty())
        Fail(line_, "a topic with two names");
      else if (!IsContextName(id))
        Fail(line_, "a name of other than letters, digits, . and _: " + id);
      else if (!names_.emplace(id, int(doc.topics.size())).second)
        Fail(line_, "two topics named " + id);
      else
        topic.name = id;
    }
    std::getline(words, topic.title);
    // getline returns the rest of the line with its leading space. For "@1 @intro Getting started"
    // this gives contexts {1}, the name "intro" and the title "Getting started". If the words run
    // out, word still holds the last id, which starts with '@' and fails.
    topic.title = word + topic.title;
    if (topic.title.empty() || topic.title[0] == '@') Fail(line_, "a topic without a title");
    doc.topics.push_back(topic);
  }

  void AddKeywords(const std::string& list) {
    std::istringstream in(list);
    std::string k;
    while (std::getline(in, k, ';')) {
      size_t a = k.find_first_not_of(' '), b = k.find_last_not_of(' ');
      // Trims spaces on both sides and skips blank pieces, so "a; ;b" gives "a" and "b".
      if (a != std::string::npos) Current().keywords.push_back(k.substr(a, b - a + 1));
    }
  }

  // The paragraph's text split at its jumps "[text|name]".
  void EndParagraph() {
    if (text_.empty()) return;
    HelpTopic& topic = Current();
    HelpParagraph p{false, {}};
    size_t at = 0;
    // For "See [this|intro] now" the spans are "See ", "this" and " now", and the jump names span
    // 1. A '|' missing or found after ']' fails.
    for (size_t open; (open = text_.find('[', at)) != std::string::npos;) {
      size_t bar = text_.find('|', open), close = text_.find(']', open);
      if (close == std::string::npos || bar > close) Fail(text_line_, "a jump without [text|name]");
      p.spans.push_back({text_.substr(at, open - at)});
      p.spans.push_back({text_.substr(open + 1, bar - open - 1)});
      // The paragraph index is the current size, because p is pushed after its jumps are recorded.
      jumps_.push_back({doc.topics.size() - 1, topic.paragraphs.size(), p.spans.size() - 1,
                        text_.substr(bar + 1, close - bar - 1), text_line_});
      at = close + 1;
    }
    p.spans.push_back({text_.substr(at)});
    topic.paragraphs.push_back(p);
    text_.clear();
  }
};

}  // namespace

HelpDocument ParseHelpText(const std::string& source) {
  Parser parser;
  std::istringstream in(source);
  std::getline(in, parser.doc.title);
  if (!parser.doc.title.empty() && parser.doc.title.back() == '\r') parser.doc.title.pop_back();
  std::string line;
  for (int number = 2; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    parser.Line(line, number);
  }
  parser.Finish();
  return parser.doc;
}
