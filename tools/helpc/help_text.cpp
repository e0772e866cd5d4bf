#include "help_text.h"

#include <sstream>
#include <stdexcept>

namespace {

void EndParagraph(HelpDocument& doc, std::string& text) {
  if (text.empty()) return;
  if (doc.topics.empty()) throw std::runtime_error("text before the first topic");
  doc.topics.back().paragraphs.push_back({false, text});
  text.clear();
}

}  // namespace

HelpDocument ParseHelpText(const std::string& source) {
  HelpDocument doc;
  std::istringstream in(source);
  std::getline(in, doc.title);
  std::string line, text;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) {
      EndParagraph(doc, text);
    } else if (line[0] == '@') {
      EndParagraph(doc, text);
      HelpTopic topic;
      std::istringstream words(line);
      std::string word;
      while (words >> word && word[0] == '@') topic.contexts.push_back(std::stoul(word.substr(1)));
      std::getline(words, topic.title);
      topic.title = word + topic.title;
      doc.topics.push_back(topic);
    } else if (line[0] == '=') {
      EndParagraph(doc, text);
      if (doc.topics.empty()) throw std::runtime_error("heading before the first topic");
      doc.topics.back().paragraphs.push_back({true, line.substr(line.find_first_not_of("= "))});
    } else {
      text += (text.empty() ? "" : " ") + line;
    }
  }
  EndParagraph(doc, text);
  return doc;
}
