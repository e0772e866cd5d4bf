/*
 * Builds the |TOPIC file in rounds. MakeLinks turns each topic into a header link, a title
 * paragraph and one link per paragraph. WriteTopicFile then loops: from the current placing it
 * works out each link's place and each topic's offset, fills the headers, encodes every link with
 * its neighbours' places and packs them into blocks with PlaceLinks. The loop repeats until the
 * block of every link stops changing. Each block is finally written as a 12-byte header plus its
 * packed data, zero-padded to 4096 bytes.
 */
#include "topic_file.h"

#include <stdexcept>

#include "context_hash.h"
#include "lz77.h"

namespace {

constexpr int TopicBlockSize = 4096, BlockHeaderSize = 12;
constexpr int PlaceBlockShift = 14, OffsetBlockShift = 15;
constexpr size_t PackedRoom = TopicBlockSize - BlockHeaderSize;
// The viewer unpacks a block, zero padding included, into 16 KiB.
constexpr size_t UnpackedRoom = (1 << PlaceBlockShift) - BlockHeaderSize;
constexpr int LinkHeaderSize = 21, TopicHeaderSize = 28;
constexpr uint8_t TopicHeaderLink = 0x02, DisplayLink = 0x20;
constexpr uint8_t FontCommand = 0x80, EndOfParagraph = 0x82, EndOfHotspot = 0x89, TopicJump = 0xE3,
                  EndOfFormats = 0xFF;
constexpr uint16_t SpaceAbove = 0x0002;
constexpr int ParagraphSpace = 6;
// Placing the links moves block borders, which changes the links' pointers
// and the topic offsets in the headers, and so how well they pack; a few
// rounds settle it.
constexpr int PlacingRounds = 8;

struct Link {
  uint8_t type;
  Bytes data1, data2;
  size_t Size() const { return LinkHeaderSize + data1.Size() + data2.Size(); }
};

// data2 holds a leading zero byte and then the text pieces. data1 holds the text length, fixed
// spacing fields and the command list: a font command, then a jump to the target name's hash and a
// hotspot end for each jump span, then the paragraph and format ends. Plain spans are joined into
// one piece.
Link DisplayParagraph(const std::vector<HelpSpan>& spans, HelpFont font, const HelpDocument& doc) {
  // One string before each formatting command, the hotspot's own text
  // before its end.
  Link link{DisplayLink, {}, {}};
  Bytes commands;
  link.data2.U8(0);
  commands.U8(FontCommand), commands.U16(font);
  std::string text;
  for (const HelpSpan& span : spans) {
    if (span.jump == NoJump) {
      text += span.text;
      continue;
    }
    link.data2.Text(text);
    const std::string& target = doc.topics.at(size_t(span.jump)).name;
    if (target.empty()) throw std::runtime_error("a jump to a topic without a name");
    commands.U8(TopicJump), commands.U32(ContextHash(target));
    link.data2.Text(span.text);
    commands.U8(EndOfHotspot);
    text.clear();
  }
  link.data2.Text(text);
  commands.U8(EndOfParagraph), commands.U8(EndOfFormats);
  // The length is cut to 16 bits and stored twice, once in each compressed form.
  uint16_t length = uint16_t(link.data2.Size());
  CompressedLong(link.data1, length);
  CompressedUShort(link.data1, length);
  link.data1.U32(0);
  link.data1.U16(SpaceAbove);
  CompressedShort(link.data1, ParagraphSpace);
  link.data1.Append(commands);
  return link;
}

struct Links {
  std::vector<Link> links;
  std::vector<size_t> headers;  // the link of each topic's header
};

// Every topic's header (filled in once the links have their places), its
// title and its paragraphs.
Links MakeLinks(const HelpDocument& doc) {
  // Each topic yields one header link and one title paragraph, followed by its own paragraphs, so
  // the link after headers[t] is always the topic's title.
  Links l;
  for (const HelpTopic& topic : doc.topics) {
    l.headers.push_back(l.links.size());
    Link header{TopicHeaderLink, {}, {}};
    header.data1.v.resize(TopicHeaderSize, 0);
    header.data2.Text(topic.title);
    l.links.push_back(header);
    l.links.push_back(DisplayParagraph({{topic.title}}, TitleFont, doc));
    for (const HelpParagraph& p : topic.paragraphs)
      l.links.push_back(DisplayParagraph(p.spans, p.heading ? HeadingFont : TextFont, doc));
  }
  return l;
}

struct Placing {
  std::vector<size_t> block_of_link;
  std::vector<std::vector<uint8_t>> packed;  // per block
  bool operator==(const Placing& o) const { return block_of_link == o.block_of_link; }
};

// Where each link lies: its block, its offset in the block's data and the
// characters of the text before it in that block.
struct LinkSpot {
  size_t block, offset;
  uint32_t characters;
};

std::vector<LinkSpot> LinkSpots(const Links& l, const Placing& placing) {
  std::vector<LinkSpot> spots;
  LinkSpot at{0, 0, 0};
  for (size_t i = 0; i < l.links.size(); ++i) {
    // Offset and character count restart at each new block; only display links add characters,
    // their whole data2 size.
    if (placing.block_of_link[i] != at.block) at = {placing.block_of_link[i], 0, 0};
    spots.push_back(at);
    at.offset += l.links[i].Size();
    if (l.links[i].type == DisplayLink) at.characters += uint32_t(l.links[i].data2.Size());
  }
  return spots;
}

std::vector<int32_t> LinkPlaces(const std::vector<LinkSpot>& spots) {
  std::vector<int32_t> places;
  for (const LinkSpot& s : spots)
    places.push_back(int32_t((s.block << PlaceBlockShift) + BlockHeaderSize + s.offset));
  return places;
}

std::vector<uint32_t> TopicOffsets(const Links& l, const std::vector<LinkSpot>& spots) {
  std::vector<uint32_t> offsets;
  for (size_t header : l.headers)
    offsets.push_back(uint32_t(spots[header].block << OffsetBlockShift) + spots[header].characters);
  return offsets;
}

void FillTopicHeaders(Links& l, const std::vector<int32_t>& places,
                      const std::vector<uint32_t>& offsets) {
  for (size_t t = 0; t < l.headers.size(); ++t) {
    size_t first = l.headers[t];
    size_t last = t + 1 < l.headers.size() ? l.headers[t + 1] : l.links.size();
    uint32_t size = 0;
    // The topic's size is the sum of all its links, from its header up to the next topic's header.
    for (size_t i = first; i < last; ++i) size += uint32_t(l.links[i].Size());
    Bytes d;
    d.U32(size);
    // The offsets of the neighbouring topics serve as browse back and forward; the first and last
    // topics get None.
    d.U32(t > 0 ? offsets[t - 1] : uint32_t(None));  // browse back
    d.U32(t + 1 < offsets.size() ? offsets[t + 1] : uint32_t(None));
    d.U32(uint32_t(t));
    d.U32(uint32_t(None));  // no non-scrolling region
    // This is the title paragraph's place, and the next field is the next topic header's place, or
    // None for the last topic.
    d.U32(uint32_t(places[first + 1]));
    d.U32(uint32_t(last < l.links.size() ? places[last] : None));
    l.links[first].data1 = d;
  }
}

std::vector<uint8_t> EncodeLink(const Link& link, int32_t previous, int32_t next) {
  Bytes b;
  b.U32(uint32_t(link.Size()));
  b.U32(uint32_t(link.data2.Size()));
  b.U32(uint32_t(previous));
  b.U32(uint32_t(next));
  // This is where data2 starts within the link: the 21-byte header plus data1.
  b.U32(uint32_t(LinkHeaderSize + link.data1.Size()));
  b.U8(link.type);
  b.Append(link.data1);
  b.Append(link.data2);
  return b.v;
}

// Packed data must fit beside the block header. The zero padding after it is counted as up to one
// unpacked byte per padding byte, and the total must stay within the 16 KiB the viewer unpacks
// into.
bool Fits(const Lz77Encoder& block) {
  size_t packed = block.Packed().size();
  return packed <= PackedRoom && block.PlainSize() + (PackedRoom - packed) <= UnpackedRoom;
}

// As many links in each block as fit packed.
Placing PlaceLinks(const std::vector<std::vector<uint8_t>>& encoded) {
  Placing placing;
  Lz77Encoder block;
  for (const std::vector<uint8_t>& link : encoded) {
    // The link is tried on a copy, so a block that overflows stays as it was before the link.
    Lz77Encoder longer = block;
    longer.Add(link);
    // A link that does not fit closes the block, unless the block is empty. A link too big even
    // for a fresh block throws below.
    if (!Fits(longer) && block.PlainSize() > 0) {
      placing.packed.push_back(block.Packed());
      longer = Lz77Encoder();
      longer.Add(link);
    }
    if (!Fits(longer)) throw std::runtime_error("a paragraph is longer than a topic block");
    block = longer;
    // The link's block is the number of blocks closed so far.
    placing.block_of_link.push_back(placing.packed.size());
  }
  placing.packed.push_back(block.Packed());
  return placing;
}

Bytes BlockHeader(const Placing& placing, const std::vector<int32_t>& places, const Links& l,
                  size_t block) {
  // The header holds three places: the last link of the previous block, the first link of this
  // block, and the last topic header in or before this block. Each is None where no such link
  // exists.
  int32_t last_of_previous = None, first = None, last_header = None;
  for (size_t i = 0; i < places.size(); ++i) {
    size_t b = placing.block_of_link[i];
    if (b + 1 == block) last_of_previous = places[i];
    if (b == block && first == None) first = places[i];
    if (b <= block && l.links[i].type == TopicHeaderLink) last_header = places[i];
  }
  Bytes h;
  h.U32(uint32_t(last_of_previous));
  h.U32(uint32_t(first));
  h.U32(uint32_t(last_header));
  return h;
}

}  // namespace

TopicFile WriteTopicFile(const HelpDocument& doc) {
  Links l = MakeLinks(doc);
  std::vector<uint32_t> offsets;
  Placing placing;
  // The first round assumes every link lies in block 0.
  placing.block_of_link.assign(l.links.size(), 0);
  std::vector<int32_t> places;
  for (int round = 0;; ++round) {
    if (round == PlacingRounds) throw std::runtime_error("the topic blocks do not settle");
    std::vector<LinkSpot> spots = LinkSpots(l, placing);
    places = LinkPlaces(spots);
    offsets = TopicOffsets(l, spots);
    FillTopicHeaders(l, places, offsets);
    std::vector<std::vector<uint8_t>> encoded;
    for (size_t i = 0; i < l.links.size(); ++i)
      encoded.push_back(EncodeLink(l.links[i], i > 0 ? places[i - 1] : None,
                                   i + 1 < places.size() ? places[i + 1] : None));
    Placing next = PlaceLinks(encoded);
    // Only block assignments are compared. Once they repeat, the places, offsets and encoded links
    // of this round already match the final placing.
    bool settled = next == placing;
    placing = next;
    if (settled) break;
  }
  TopicFile file;
  for (size_t block = 0; block < placing.packed.size(); ++block) {
    size_t start = file.bytes.Size();
    file.bytes.Append(BlockHeader(placing, places, l, block));
    file.bytes.v.insert(file.bytes.v.end(), placing.packed[block].begin(),
                        placing.packed[block].end());
    // Fits kept packed data within 4084 bytes, so this only pads and never cuts.
    file.bytes.v.resize(start + TopicBlockSize, 0);
  }
  file.topic_offsets = offsets;
  return file;
}
