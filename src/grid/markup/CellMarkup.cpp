/*
 * Builds the GML tag lines the grid cells hold. Every builder ends in Build, which writes the
 * start tag in one pass through StartTag, then the content and the closing tag. StartTag puts the
 * link's ACTION, TARGET, SOURCE and LEVEL first, then the builder's own pairs in order. Text
 * builders escape their text first. Object builders write the object's ID as content and fall back
 * to the bare NewCell line without an object. Run pieces, extra data attributes and the public
 * modifiers change a finished line afterwards through SetAttribute or SetCellValue.
 */
#include "grid/markup/CellMarkup.h"

#include <cmath>

#include "factory/CStored.h"
#include "grid/markup/CellReaders.h"
#include "routines/NumberText.h"
#include "routines/TextBasics.h"
#include "routines/XMLRoutines.h"

namespace vantaro {
namespace {

constexpr std::string_view kRound = "ROUND";
constexpr std::string_view kRoundLeft = "ROUNDLEFT";
constexpr std::string_view kRoundLeftRight = "ROUNDLEFTRIGHT";
constexpr std::string_view kRoundRight = "ROUNDRIGHT";

// Objects appear in markup only as their decimal ID, both in TARGET and SOURCE and in content.
std::string IdText(const CStored& object) { return std::to_string(object.ID()); }

// Takes the link by value, so the caller's link keeps its level; with level 0, StartTag writes no
// LEVEL.
CellLink AtLevelZero(CellLink link) {
    link.level = 0;
    return link;
}

// Writes a space, the key, an equals sign and the value in double quotes, as in ` STYLE="DATA"`.
void AppendAttribute(std::string& cell, std::string_view key, std::string_view value) {
    cell.append(" ").append(key).append("=\"").append(value).append("\"");
}

// The start tag with the link's attributes (as NewCell sets them) and then the given ones, each
// key once, so the line is written in one pass rather than edited attribute by attribute.
std::string StartTag(const CellLink& link,
                     std::initializer_list<std::pair<std::string_view, std::string_view>> attributes) {
    std::string cell = "<GML";
    // The action name goes through UpperCase; an empty name writes no ACTION.
    if (!link.action.empty()) AppendAttribute(cell, cell::kAction, UpperCase(link.action));
    if (link.target) AppendAttribute(cell, cell::kTarget, IdText(*link.target));
    if (link.source) AppendAttribute(cell, cell::kSource, IdText(*link.source));
    // Level 0 is never written; any other level, a negative one included, is.
    if (link.level != 0) AppendAttribute(cell, cell::kLevel, std::to_string(link.level));
    // The builder's pairs follow the link's in the order listed; StartTag does not look for a key
    // given twice.
    for (const auto& [key, value] : attributes) AppendAttribute(cell, key, value);
    cell += '>';
    return cell;
}

// NewCell, then the content, then each attribute in the order given.
std::string Build(const CellLink& link, std::string_view content,
                  std::initializer_list<std::pair<std::string_view, std::string_view>> attributes) {
    std::string cell = StartTag(link, attributes);
    cell.append(content).append("</GML>");
    return cell;
}

std::string Text(const CellLink& link, std::string_view text,
                 std::initializer_list<std::pair<std::string_view, std::string_view>> attributes) {
    // The text is escaped before Build, unlike the object cells, whose content is an ID built
    // here.
    return Build(link, EscapeText(text), attributes);
}

std::string Shaped(const CellLink& link, std::string_view text, std::string_view style) {
    // Every shaped cell is written with EFFECT ROUND, and the run pieces start from this line.
    return Text(link, text, {{cell::kStyle, style}, {cell::kEffect, kRound}});
}

std::string RunPiece(const CellLink& link, std::string_view text, std::string_view style,
                     std::string_view effect) {
    // Shaped has already written EFFECT ROUND, so this passes the same key to SetAttribute with
    // the piece's ROUNDLEFT, ROUNDLEFTRIGHT or ROUNDRIGHT value.
    return SetAttribute(Shaped(link, text, style), cell::kEffect, effect);
}

// For example, object ID 42 and attribute Name give the content 42.Name.
std::string AttributeContent(const CStored& object, std::string_view attributeName) {
    std::string content = IdText(object);
    content += '.';
    content += attributeName;
    return content;
}

std::string Data(const CStored* object, std::string_view attributeName, const CellLink& link,
                 std::initializer_list<std::pair<std::string_view, std::string_view>> extra = {}) {
    // With no object the extra attributes are dropped too, and only the link's attributes are
    // written.
    if (!object) return NewCell(link);
    std::string cell = Build(link, AttributeContent(*object, attributeName),
                             {{cell::kStyle, cell::kData}, {cell::kContent, cell::kAttribute}});
    // Extras are set after the line is built, so they may name a key Build already wrote, as the
    // one-line cells do with STYLE DATA_LINE over STYLE DATA.
    for (const auto& [key, value] : extra) cell = SetAttribute(cell, key, value);
    return cell;
}

std::string Picture(int pictureIndex, const CellLink& link) {
    return Build(link, std::to_string(pictureIndex),
                 {{cell::kStyle, cell::kImage}, {cell::kContent, cell::kPicture}});
}

std::string TypedText(int typeIndex, std::string_view text, const CellLink& link, bool selectable) {
    const std::string type = std::to_string(typeIndex);
    // Both branches write the same four attributes in the same order; the selectable one adds
    // SELECTION TRUE last.
    if (selectable)
        return Text(link, text,
                    {{cell::kType, type},
                     {cell::kContent, cell::kText},
                     {cell::kStyle, cell::kData},
                     {cell::kReadOnly, cell::kTrue},
                     {cell::kSelection, cell::kTrue}});
    return Text(link, text,
                {{cell::kType, type}, {cell::kContent, cell::kText}, {cell::kStyle, cell::kData}, {cell::kReadOnly, cell::kTrue}});
}

}  // namespace

// With the default link this gives <GML></GML>: empty content and no attributes.
std::string NewCell(const CellLink& link) { return Build(link, {}, {}); }

std::string TitleCell(std::string_view text, const CellLink& link) {
    return Shaped(link, text, cell::kTitle);
}
std::string TitleCellStart(std::string_view text, const CellLink& link) {
    return RunPiece(link, text, cell::kTitle, kRoundLeft);
}
std::string TitleCellMiddle(std::string_view text, const CellLink& link) {
    return RunPiece(link, text, cell::kTitle, kRoundLeftRight);
}
std::string TitleCellEnd(std::string_view text, const CellLink& link) {
    // The end piece drops the link's level, while the start and middle pieces keep it.
    return RunPiece(AtLevelZero(link), text, cell::kTitle, kRoundRight);
}

std::string HeadingCell(std::string_view text, const CellLink& link) {
    return Shaped(link, text, cell::kHeading);
}
std::string HeadingCellStart(std::string_view text, const CellLink& link) {
    return RunPiece(link, text, cell::kHeading, kRoundLeft);
}
std::string HeadingCellMiddle(std::string_view text, const CellLink& link) {
    return RunPiece(link, text, cell::kHeading, kRoundLeftRight);
}
std::string HeadingCellEnd(std::string_view text, const CellLink& link) {
    return RunPiece(link, text, cell::kHeading, kRoundRight);
}

std::string InfoCell(std::string_view text, const CellLink& link) {
    return Shaped(link, text, cell::kInfo);
}
std::string InfoCellStart(std::string_view text, const CellLink& link) {
    return RunPiece(link, text, cell::kInfo, kRoundLeft);
}
std::string InfoCellMiddle(std::string_view text, const CellLink& link) {
    return RunPiece(link, text, cell::kInfo, kRoundLeftRight);
}
std::string InfoCellEnd(std::string_view text, const CellLink& link) {
    return RunPiece(link, text, cell::kInfo, kRoundRight);
}

std::string LabelCell(std::string_view text, const CellLink& link) {
    return Text(link, text, {{cell::kStyle, cell::kLabel}});
}
std::string LinkTextCell(std::string_view text, const CellLink& link) {
    return Text(link, text, {{cell::kStyle, cell::kLink}, {cell::kContent, cell::kText}});
}
std::string TextCell(std::string_view text, const CellLink& link) {
    return Text(link, text, {{cell::kStyle, cell::kData}, {cell::kReadOnly, cell::kTrue}});
}
std::string SelectableTextCell(std::string_view text, const CellLink& link) {
    return Text(link, text, {{cell::kStyle, cell::kData}, {cell::kReadOnly, cell::kTrue}, {cell::kSelection, cell::kTrue}});
}
std::string LineTextCell(std::string_view text, const CellLink& link) {
    return Text(link, text, {{cell::kStyle, cell::kDataLine}, {cell::kReadOnly, cell::kTrue}});
}
std::string EditTextCell(std::string_view text, const CellLink& link) {
    // READ_ONLY is written as FALSE rather than left out.
    return Text(link, text,
                {{cell::kStyle, cell::kData}, {cell::kContent, cell::kText}, {cell::kReadOnly, cell::kFalse}});
}

std::string LinkCell(const CStored* object, const CellLink& link) {
    if (!object) return NewCell(link);
    // The content is the object's ID alone, without an attribute name, marked CONTENT NAME.
    return Build(link, IdText(*object), {{cell::kStyle, cell::kLink}, {cell::kContent, cell::kName}});
}
std::string NameLabelCell(const CStored* object, const CellLink& link) {
    if (!object) return NewCell(link);
    return Build(link, IdText(*object), {{cell::kStyle, cell::kLabel}, {cell::kContent, cell::kName}});
}

std::string DataCell(const CStored* object, std::string_view attributeName, const CellLink& link) {
    return Data(object, attributeName, link);
}
std::string DropTargetDataCell(const CStored* object, std::string_view attributeName,
                               const CellLink& link) {
    return Data(object, attributeName, link, {{cell::kDragTarget, cell::kTrue}});
}
std::string ReadOnlyDataCell(const CStored* object, std::string_view attributeName,
                             const CellLink& link) {
    return Data(object, attributeName, link, {{cell::kReadOnly, cell::kTrue}});
}
std::string ParameterDataCell(const CStored* object, std::string_view attributeName,
                              const CellLink& link) {
    return Data(object, attributeName, link,
                {{cell::kReadOnly, cell::kTrue}, {cell::kParameter, attributeName}});
}
std::string DataLineCell(const CStored* object, std::string_view attributeName, const CellLink& link) {
    // The level is forced to 0 before Data, so even the bare line for a missing object carries no
    // LEVEL.
    return Data(object, attributeName, AtLevelZero(link), {{cell::kStyle, cell::kDataLine}});
}
std::string ReadOnlyDataLineCell(const CStored* object, std::string_view attributeName,
                                 const CellLink& link) {
    return Data(object, attributeName, AtLevelZero(link),
                {{cell::kStyle, cell::kDataLine}, {cell::kReadOnly, cell::kTrue}});
}

std::string PictureCell(int pictureIndex, const CellLink& link) { return Picture(pictureIndex, link); }
std::string SelectablePictureCell(int pictureIndex, const CellLink& link) {
    // SELECTION TRUE is added after the line is built, unlike SelectableTypedTextCell, which
    // writes it within the start tag.
    return SetAttribute(Picture(pictureIndex, link), cell::kSelection, cell::kTrue);
}

std::string TypedTextCell(int typeIndex, std::string_view text, const CellLink& link) {
    return TypedText(typeIndex, text, link, false);
}
std::string SelectableTypedTextCell(int typeIndex, std::string_view text, const CellLink& link) {
    return TypedText(typeIndex, text, link, true);
}

std::string AddDragSource(std::string_view cellLine) {
    return SetCellValue(cellLine, cell::kDragSource, cell::kTrue);
}
std::string AddDragTarget(std::string_view cellLine) {
    return SetCellValue(cellLine, cell::kDragTarget, cell::kTrue);
}
std::string AddCheck(std::string_view cellLine, bool ticked) {
    // CHECK is written as 1 or 0, not TRUE or FALSE.
    return SetCellValue(cellLine, cell::kCheck, ticked ? "1" : "0");
}
std::string SetParameter(std::string_view cellLine, std::string_view value) {
    return SetCellValue(cellLine, cell::kParameter, value);
}
std::string AddColumnHeading(std::string_view cellLine) {
    return SetCellValue(cellLine, cell::kColumnHeading, cell::kTrue);
}
int ScoreTypeIndex(std::string_view scoreText) {
    // Empty text returns -1 before any parsing.
    if (scoreText.empty()) return -1;
    const double score = ReadStoredNumber(NumericChars(scoreText));
    // std::nearbyint rounds a half to the even neighbour in the default rounding mode.
    const double quarters = std::nearbyint(score * 4) / 4;
    // A small negative score such as -0.1 rounds to -0, which is not below 0 and equals 0, so it
    // gives 1.
    if (quarters < 0 || quarters > 1) return -1;
    if (quarters == 0) return 1;
    // Quarters are exact multiples of 0.25, so each step matches exactly one value: 0.25 gives 2,
    // 0.5 gives 3, 0.75 gives 4, and 1 falls through to 5.
    if (quarters <= 0.25) return 2;
    if (quarters <= 0.5) return 3;
    if (quarters <= 0.75) return 4;
    return 5;
}

}  // namespace vantaro
