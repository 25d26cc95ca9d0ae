#include "Kelvane/ScanPipeline/DiskMapCache.h"
#include "Kelvane/ScanPipeline/DiskMapState.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"
#include "Support/RawEnum.h"
#include "Support/RecordFields.h"

#include <fmt/format.h>
#include <simdjson.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <tuple>
#include <type_traits>
#include <utility>

// The JSON form of the disk-map cache files: the writer, a fast reader on simdjson's DOM and
// the general reader of Support/Json.h that takes whatever the fast one leaves.
namespace kelvane {

static_assert(diskMapCacheTextPadding >= simdjson::SIMDJSON_PADDING);

namespace {

namespace dom = simdjson::dom;

constexpr JsonEncoderOptions encoderOptions{.dateForm = JsonDateForm::iso8601};
constexpr JsonDecoderOptions decoderOptions{.dateForm = JsonDateForm::iso8601};

constexpr std::size_t maximumThreads = 8;

/// Calls `work(state, index)` for indexes 0 to `count` - 1 on up to 8 threads, the calling one
/// among them, each with a `state` of its own from `makeState()`. Rethrows the first exception
/// once every thread has stopped; the other calls may or may not have run then.
template <typename MakeState, typename Work>
void runInParallel(std::size_t count, const MakeState& makeState, const Work& work) {
    std::atomic<std::size_t> next = 0;
    std::mutex failureMutex;
    std::exception_ptr failure;
    const auto worker = [&] {
        auto state = makeState();
        for (std::size_t index = next++; index < count; index = next++) {
            try {
                work(state, index);
            } catch (...) {
                const std::lock_guard lock(failureMutex);
                if (!failure)
                    failure = std::current_exception();
                next = count;
            }
        }
    };
    const std::size_t threadCount = std::min(
        {count, maximumThreads, std::max<std::size_t>(std::thread::hardware_concurrency(), 1)});
    {
        std::vector<std::jthread> helpers;
        for (std::size_t helper = 1; helper < threadCount; ++helper)
            helpers.emplace_back(worker);
        worker();
    }
    if (failure)
        std::rethrow_exception(failure);
}

/// The text before and after the one `placeholder` of `text`. A placeholder made of a key and a
/// value cannot occur inside a JSON string, where every quote is escaped.
std::pair<std::string_view, std::string_view> splitAround(std::string_view text,
                                                          std::string_view placeholder) {
    const std::size_t at = text.find(placeholder);
    return {text.substr(0, at), text.substr(at + placeholder.size())};
}

/// Writes the subtree of `root`, which may hold `maximumDepth` levels.
void writeTree(JsonWriter& writer, const DiskMapNode& root, std::size_t maximumDepth) {
    struct Level {
        const DiskMapNode* node;
        std::size_t nextChild;
    };
    std::vector<Level> levels;
    const auto open = [&](const DiskMapNode& node) {
        if (levels.size() >= maximumDepth)
            throw JsonEncodingError(fmt::format("the disk map is nested deeper than {} levels",
                                                DiskMapCache::maximumTreeDepth));
        writer.beginObject();
        writer.member("path", node.path);
        writer.member("name", node.name);
        writer.member("sizeInBytes", node.sizeInBytes);
        writer.member("kind", node.kind);
        writer.optionalMember("modifiedAt", node.modifiedAt);
        writer.key("children");
        writer.beginArray();
        levels.push_back({&node, 0});
    };
    open(root);
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.nextChild < level.node->children.size()) {
            open(level.node->children[level.nextChild++]);
            continue;
        }
        const DiskMapNode& node = *level.node;
        levels.pop_back();
        writer.endArray();
        writer.member("isSynthetic", node.isSynthetic);
        writer.member("childrenLoaded", node.childrenLoaded);
        writer.endObject();
    }
}

/// The node without its children, whose text is that of the node around its children's.
DiskMapNode childlessCopy(const DiskMapNode& node) {
    return DiskMapNode(node.path, node.name, node.sizeInBytes, node.kind, node.modifiedAt, {},
                       node.isSynthetic, node.childrenLoaded);
}

/// Writes subtrees as `writeTree` would, in pieces of about `nodesPerPiece` nodes at most, so
/// that no subtree's whole text is held at once: a larger subtree is written as its node around
/// its children, each in turn written so, and runs of smaller subtrees are encoded on several
/// threads, a group at a time, each group handed to `write` in order before the next one starts.
class TreePieceWriter {
public:
    TreePieceWriter(const FilePieceWriter& write, std::size_t nodesPerPiece)
        : write_(write), nodesPerPiece_(std::max<std::size_t>(nodesPerPiece, 1)) {}

    /// The subtree of `node`, which may hold `maximumDepth` levels.
    void writeSubtree(const DiskMapNode& node, std::size_t maximumDepth) {
        if (node.children.empty() || maximumDepth <= 1 ||
            countDiskMapNodes(node) <= nodesPerPiece_) {
            JsonWriter writer(encoderOptions);
            writeTree(writer, node, maximumDepth);
            write_(writer.text());
            return;
        }
        writeAroundChildren(node, maximumDepth, false);
    }

    /// The node around its children (of `maximumDepth` - 1 levels), with a line break before
    /// each child and before the bracket that closes them when `breakLines`.
    void writeAroundChildren(const DiskMapNode& node, std::size_t maximumDepth, bool breakLines) {
        JsonWriter writer(encoderOptions);
        writeTree(writer, childlessCopy(node), 1);
        const std::string shell = writer.take();
        const auto [beforeChildren, afterChildren] = splitAround(shell, "\"children\":[]");
        write_(beforeChildren);
        write_("\"children\":[");
        writeChildren(node.children, maximumDepth - 1, breakLines);
        write_(breakLines ? "\n]" : "]");
        write_(afterChildren);
    }

private:
    void writeChildren(const std::vector<DiskMapNode>& children, std::size_t maximumDepth,
                       bool breakLines) {
        std::vector<std::size_t> counts(children.size());
        std::transform(children.begin(), children.end(), counts.begin(), countDiskMapNodes);
        for (std::size_t first = 0; first < children.size();) {
            if (counts[first] > nodesPerPiece_) {
                writeSeparator(first, breakLines);
                writeSubtree(children[first], maximumDepth);
                ++first;
                continue;
            }
            std::size_t end = first;
            std::size_t groupNodes = 0;
            while (end < children.size() && end - first < maximumThreads &&
                   counts[end] <= nodesPerPiece_ &&
                   groupNodes + counts[end] <= nodesPerPiece_ * maximumThreads)
                groupNodes += counts[end++];
            writeGroup(children, first, end, maximumDepth, breakLines);
            first = end;
        }
    }

    void writeGroup(const std::vector<DiskMapNode>& children, std::size_t first, std::size_t end,
                    std::size_t maximumDepth, bool breakLines) {
        std::vector<std::string> texts(end - first);
        runInParallel(
            texts.size(), [] { return JsonWriter(encoderOptions); },
            [&](JsonWriter& writer, std::size_t index) {
                writer.clear();
                writeTree(writer, children[first + index], maximumDepth);
                texts[index] = writer.take();
            });
        for (std::size_t index = 0; index < texts.size(); ++index) {
            writeSeparator(first + index, breakLines);
            write_(texts[index]);
            std::string().swap(texts[index]);
        }
    }

    void writeSeparator(std::size_t position, bool breakLines) {
        if (position > 0)
            write_(",");
        if (breakLines)
            write_("\n");
    }

    const FilePieceWriter& write_;
    const std::size_t nodesPerPiece_;
};

/// The tree as compact JSON, but for a line break before each of the root's children and before
/// the bracket that closes them: no line break occurs anywhere else (a JSON string holds none),
/// so a reader finds the root's subtrees without parsing and decodes them on several threads.
void writeEncodedTree(const DiskMapNode& root, const FilePieceWriter& write,
                      std::size_t nodesPerPiece) {
    TreePieceWriter pieces(write, nodesPerPiece);
    if (root.children.empty()) {
        pieces.writeSubtree(root, DiskMapCache::maximumTreeDepth);
        return;
    }
    pieces.writeAroundChildren(root, DiskMapCache::maximumTreeDepth, true);
}

// The fast decoder: simdjson's DOM, taking only what it reads exactly as the general decoder of
// Support/Json.h would and leaving everything else (whole numbers written as doubles, repeated
// keys, deep nesting, errors) to that decoder. simdjson refuses lone surrogate escapes, so the
// "\udcXX" escapes of bytes that were not UTF-8, which only the general decoder turns back
// into those bytes, reach it that way too; surrogate pairs decode alike in both.

/// Thrown where the text is left to the general decoder.
struct Unhandled {};

void require(bool condition) {
    if (!condition)
        throw Unhandled{};
}

template <FieldRecord T>
T readDomRecord(dom::element value, dom::array* children);

template <typename T>
T readDomValue(dom::element value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::int64_t>) {
        T result{};
        require(value.get(result) == simdjson::SUCCESS);
        return result;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return std::string(readDomValue<std::string_view>(value));
    } else if constexpr (std::is_same_v<T, std::string_view>) {
        std::string_view text;
        require(value.get(text) == simdjson::SUCCESS);
        return text;
    } else if constexpr (std::is_same_v<T, UUID>) {
        const auto uuid = UUID::fromString(readDomValue<std::string_view>(value));
        require(uuid.has_value());
        return *uuid;
    } else if constexpr (std::is_same_v<T, Date>) {
        const auto date = Date::fromISO8601(readDomValue<std::string_view>(value),
                                            decoderOptions.fractionalSeconds);
        require(date.has_value());
        return *date;
    } else if constexpr (RawEnum<T>) {
        const auto decoded = fromRawValue<T>(readDomValue<std::string_view>(value));
        require(decoded.has_value());
        return *decoded;
    } else if constexpr (isJsonList<T>) {
        dom::array array;
        require(value.get(array) == simdjson::SUCCESS);
        T items;
        items.reserve(array.size());
        for (const dom::element item : array)
            items.push_back(readDomValue<typename T::value_type>(item));
        return items;
    } else {
        return readDomRecord<T>(value, nullptr);
    }
}

template <typename T, typename Value>
void readDomMember(T& record, const Field<T, Value>& field, dom::element value,
                   dom::array* children) {
    if constexpr (std::is_same_v<Value, std::vector<DiskMapNode>>) {
        // A tree's children are walked by readDomTree, level by level.
        require(children != nullptr && value.get(*children) == simdjson::SUCCESS);
    } else if constexpr (isOptionalField<Value>) {
        if (value.is_null())
            record.*field.member = std::nullopt;
        else
            record.*field.member = readDomValue<typename Value::value_type>(value);
    } else {
        record.*field.member = readDomValue<Value>(value);
    }
}

template <typename T, typename Value>
constexpr bool isRequired(const Field<T, Value>&) {
    return !isOptionalField<Value>;
}

template <FieldRecord T>
using FieldIndices = std::make_index_sequence<std::tuple_size_v<decltype(T::fields())>>;

template <FieldRecord T, std::size_t... Index>
constexpr std::uint64_t requiredFieldBits(std::index_sequence<Index...>) {
    constexpr auto fields = T::fields();
    return ((isRequired(std::get<Index>(fields)) ? std::uint64_t{1} << Index : 0) | ... | 0);
}

template <FieldRecord T, std::size_t... Index>
void readKnownDomMember(T& record, std::string_view key, dom::element value, std::uint64_t& seen,
                        dom::array* children, std::index_sequence<Index...>) {
    constexpr auto fields = T::fields();
    const auto readIfNamed = [&](const auto& field, std::uint64_t bit) {
        if (key != field.key)
            return false;
        require((seen & bit) == 0);
        seen |= bit;
        readDomMember(record, field, value, children);
        return true;
    };
    static_cast<void>((readIfNamed(std::get<Index>(fields), std::uint64_t{1} << Index) || ...));
}

template <FieldRecord T>
T readDomRecord(dom::element value, dom::array* children) {
    static_assert(FieldIndices<T>::size() <= 64);
    dom::object object;
    require(value.get(object) == simdjson::SUCCESS);
    T record{};
    std::uint64_t seen = 0;
    for (const dom::key_value_pair member : object)
        readKnownDomMember(record, member.key, member.value, seen, children, FieldIndices<T>());
    constexpr std::uint64_t requiredBits = requiredFieldBits<T>(FieldIndices<T>());
    require((seen & requiredBits) == requiredBits);
    return record;
}

/// Reads the subtree of `rootValue`, which may hold `maximumDepth` levels.
DiskMapNode readDomTree(dom::element rootValue, std::size_t maximumDepth) {
    struct Level {
        DiskMapNode* node;
        dom::array::iterator next;
        dom::array::iterator end;
    };
    std::vector<Level> levels;
    const auto enter = [&](dom::element value, DiskMapNode& node) {
        require(levels.size() < maximumDepth);
        dom::array children;
        node = readDomRecord<DiskMapNode>(value, &children);
        node.children.reserve(children.size());
        levels.push_back({&node, children.begin(), children.end()});
    };
    DiskMapNode root;
    enter(rootValue, root);
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.end) {
            levels.pop_back();
            continue;
        }
        const dom::element child = *level.next;
        ++level.next;
        enter(child, level.node->children.emplace_back());
    }
    return root;
}

/// The tree of `value`: the root read here, the subtrees of its children on several threads
/// (reading a parsed document is safe from any number of threads).
DiskMapNode readDomTreeInParallel(dom::element value) {
    dom::array childArray;
    DiskMapNode root = readDomRecord<DiskMapNode>(value, &childArray);
    const std::vector<dom::element> children(childArray.begin(), childArray.end());
    root.children.resize(children.size());
    runInParallel(
        children.size(), [] { return 0; },
        [&](int, std::size_t index) {
            root.children[index] = readDomTree(children[index], DiskMapCache::maximumTreeDepth - 1);
        });
    return root;
}

/// The tree of `value`, whose children are empty in the document and given as texts instead,
/// each parsed on one of several threads. The texts must lie inside a padded text.
DiskMapNode readDomTreeFromTexts(dom::element value, const std::vector<std::string_view>& texts) {
    dom::array childArray;
    DiskMapNode root = readDomRecord<DiskMapNode>(value, &childArray);
    require(childArray.size() == 0);
    root.children.resize(texts.size());
    runInParallel(
        texts.size(), [] { return dom::parser(); },
        [&](dom::parser& parser, std::size_t index) {
            const dom::element child =
                parser.parse(texts[index].data(), texts[index].size(), false);
            root.children[index] = readDomTree(child, DiskMapCache::maximumTreeDepth - 1);
        });
    return root;
}

/// Whether `line`, the start of a document, ends just inside the array of the tree root's
/// children: inside the top-level object, its member "tree", and that one's member "children".
bool endsInsideRootChildren(std::string_view line) {
    struct Open {
        char bracket;
        std::string_view key;
    };
    std::vector<Open> open;
    std::string_view lastString;
    bool afterColon = false;
    for (std::size_t index = 0; index < line.size(); ++index) {
        const char character = line[index];
        if (character == '"') {
            std::size_t end = index + 1;
            while (end < line.size() && line[end] != '"')
                end += line[end] == '\\' ? 2 : 1;
            if (end >= line.size())
                return false;
            lastString = line.substr(index + 1, end - index - 1);
            index = end;
        } else if (character == ':') {
            afterColon = true;
        } else if (character == '{' || character == '[') {
            open.push_back({character, afterColon ? lastString : std::string_view()});
            afterColon = false;
        } else if (character == '}' || character == ']') {
            if (open.empty())
                return false;
            open.pop_back();
        } else if (character == ',') {
            afterColon = false;
        }
    }
    return !line.empty() && line.back() == '[' && open.size() == 3 && open[0].bracket == '{' &&
           open[1].bracket == '{' && open[1].key == "tree" && open[2].key == "children";
}

/// A cache file cut at its line breaks: the document without the tree root's children, and the
/// texts of those children.
struct LineSplitText {
    std::string outline;
    std::vector<std::string_view> children;
};

/// The cut of a text as `encodeTree` writes it; none for any other text.
std::optional<LineSplitText> splitAtLineBreaks(std::string_view text) {
    const std::size_t firstBreak = text.find('\n');
    const std::size_t lastBreak = text.rfind('\n');
    if (firstBreak == std::string_view::npos || lastBreak == firstBreak ||
        !endsInsideRootChildren(text.substr(0, firstBreak)) || lastBreak + 1 >= text.size() ||
        text[lastBreak + 1] != ']')
        return std::nullopt;
    LineSplitText split;
    for (std::size_t start = firstBreak + 1; start <= lastBreak;) {
        const std::size_t end = text.find('\n', start);
        std::string_view child = text.substr(start, end - start);
        if (end < lastBreak) {
            if (child.empty() || child.back() != ',')
                return std::nullopt;
            child.remove_suffix(1);
        }
        split.children.push_back(child);
        start = end + 1;
    }
    split.outline = std::string(text.substr(0, firstBreak)).append(text.substr(lastBreak + 1));
    return split;
}

/// The payload of a parsed document; with `childTexts`, the tree root's children come from those
/// texts instead of the document.
DecodedDiskMapCacheFile readDomPayload(dom::element document,
                                       const std::vector<std::string_view>* childTexts) {
    dom::object object;
    require(document.get(object) == simdjson::SUCCESS);
    std::optional<dom::element> schemaVersion, sessionID, rootPath, tree, preview, topFound;
    for (const dom::key_value_pair member : object) {
        std::optional<dom::element>* slot = member.key == "schemaVersion" ? &schemaVersion
                                            : member.key == "sessionID"   ? &sessionID
                                            : member.key == "rootPath"    ? &rootPath
                                            : member.key == "tree"        ? &tree
                                            : member.key == "preview"     ? &preview
                                            : member.key == "topFound"    ? &topFound
                                                                          : nullptr;
        if (slot == nullptr)
            continue;
        require(!slot->has_value());
        *slot = member.value;
    }
    require(schemaVersion.has_value());
    DecodedDiskMapCacheFile file;
    file.schemaVersion = readDomValue<std::int64_t>(*schemaVersion);
    if (file.schemaVersion != DiskMapRestoreCachePayload::currentSchemaVersion)
        return file;
    require(sessionID && rootPath && tree && preview && topFound);
    DiskMapRestoreCachePayload payload;
    payload.schemaVersion = file.schemaVersion;
    payload.sessionID = readDomValue<UUID>(*sessionID);
    payload.rootPath = readDomValue<std::string>(*rootPath);
    payload.tree = std::make_shared<const DiskMapNode>(
        childTexts ? readDomTreeFromTexts(*tree, *childTexts) : readDomTreeInParallel(*tree));
    payload.preview = readDomValue<std::vector<FileNode>>(*preview);
    payload.topFound = readDomValue<std::vector<FileNode>>(*topFound);
    file.payload = std::move(payload);
    return file;
}

/// The fast decoder: simdjson's DOM, the tree's subtrees built on several threads, and parsed on
/// them too when the text has the line breaks that `encodeTree` writes.
std::optional<DecodedDiskMapCacheFile> decodeFast(std::string_view paddedText) {
    try {
        dom::parser parser;
        if (const auto split = splitAtLineBreaks(paddedText))
            return readDomPayload(parser.parse(split->outline), &split->children);
        return readDomPayload(parser.parse(paddedText.data(), paddedText.size(), false), nullptr);
    } catch (const simdjson::simdjson_error&) {
    } catch (const Unhandled&) {
    }
    return std::nullopt;
}

// The general decoder: Support/Json.h for every value, with the tree walked level by level so
// that a deeply nested file cannot exhaust the stack.

const nlohmann::json& requiredMember(const nlohmann::json& object, std::string_view key,
                                     const std::string& codingPath) {
    const auto found = object.find(key);
    if (found == object.end())
        throw JsonDecodingError(JsonDecodingError::Kind::keyNotFound, codingPath,
                                fmt::format("no value for the key \"{}\"", key));
    if (found->is_null())
        throw JsonDecodingError(JsonDecodingError::Kind::valueNotFound,
                                codingPath.empty() ? std::string(key)
                                                   : codingPath + "." + std::string(key),
                                "the value is null");
    return *found;
}

/// Reads every field of the node but its children, whose array it answers. Errors name the
/// keys inside the node; the caller adds where the node sits.
const nlohmann::json& readGeneralNode(const nlohmann::json& json, DiskMapNode& node) {
    if (json.is_null())
        throw JsonDecodingError(JsonDecodingError::Kind::valueNotFound, "", "the element is null");
    const JsonValue value(json, decoderOptions);
    const JsonObject object = value.object();
    node.path = object.required<std::string>("path");
    node.name = object.required<std::string>("name");
    node.sizeInBytes = object.required<std::int64_t>("sizeInBytes");
    node.kind = object.required<FileNodeKind>("kind");
    node.modifiedAt = object.optional<Date>("modifiedAt");
    node.isSynthetic = object.required<bool>("isSynthetic");
    node.childrenLoaded = object.required<bool>("childrenLoaded");
    const nlohmann::json& children = requiredMember(json, "children", "");
    if (!children.is_array())
        throw JsonDecodingError(JsonDecodingError::Kind::typeMismatch, "children",
                                "expected an array");
    return children;
}

DiskMapNode readGeneralTree(const nlohmann::json& rootJson) {
    struct Level {
        DiskMapNode* node;
        nlohmann::json::const_iterator next;
        nlohmann::json::const_iterator end;
        std::size_t nextPosition;
    };
    std::vector<Level> levels;
    const auto codingPath = [&levels] {
        std::string path = "tree";
        for (const Level& level : levels)
            path += fmt::format(".children[{}]", level.nextPosition - 1);
        return path;
    };
    const auto enter = [&](const nlohmann::json& json, DiskMapNode& node) {
        if (levels.size() >= DiskMapCache::maximumTreeDepth)
            throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, codingPath(),
                                    fmt::format("the tree is nested deeper than {} levels",
                                                DiskMapCache::maximumTreeDepth));
        try {
            const nlohmann::json& children = readGeneralNode(json, node);
            node.children.reserve(children.size());
            levels.push_back({&node, children.begin(), children.end(), 0});
        } catch (const JsonDecodingError& error) {
            throw JsonDecodingError(error.kind(), codingPath(), error.what());
        }
    };
    DiskMapNode root;
    enter(rootJson, root);
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.end) {
            levels.pop_back();
            continue;
        }
        const nlohmann::json& child = *level.next;
        ++level.next;
        ++level.nextPosition;
        enter(child, level.node->children.emplace_back());
    }
    return root;
}

DecodedDiskMapCacheFile decodeGeneral(std::string_view text) {
    const nlohmann::json document = parseJson(text);
    const JsonValue root(document, decoderOptions);
    const JsonObject object = root.object();
    DecodedDiskMapCacheFile file;
    file.schemaVersion = object.required<std::int64_t>("schemaVersion");
    if (file.schemaVersion != DiskMapRestoreCachePayload::currentSchemaVersion)
        return file;
    DiskMapRestoreCachePayload payload;
    payload.schemaVersion = file.schemaVersion;
    payload.sessionID = object.required<UUID>("sessionID");
    payload.rootPath = object.required<std::string>("rootPath");
    payload.tree =
        std::make_shared<const DiskMapNode>(readGeneralTree(requiredMember(document, "tree", "")));
    payload.preview = object.required<std::vector<FileNode>>("preview");
    payload.topFound = object.required<std::vector<FileNode>>("topFound");
    file.payload = std::move(payload);
    return file;
}

} // namespace

void writeEncodedDiskMapCachePayload(const DiskMapRestoreCachePayload& payload,
                                     const FilePieceWriter& write, std::size_t nodesPerPiece) {
    if (!payload.tree)
        throw JsonEncodingError("the payload holds no tree");
    JsonWriter writer(encoderOptions);
    writer.beginObject();
    writer.member("schemaVersion", payload.schemaVersion);
    writer.member("sessionID", payload.sessionID);
    writer.member("rootPath", payload.rootPath);
    writer.key("tree");
    writer.beginObject();
    writer.endObject();
    writer.member("preview", payload.preview);
    writer.member("topFound", payload.topFound);
    writer.endObject();
    const std::string outline = writer.take();
    const auto [beforeTree, afterTree] = splitAround(outline, "\"tree\":{}");
    write(beforeTree);
    write("\"tree\":");
    writeEncodedTree(*payload.tree, write, nodesPerPiece);
    write(afterTree);
}

DecodedDiskMapCacheFile decodeDiskMapCacheFile(std::string_view paddedText) {
    if (auto decoded = decodeFast(paddedText))
        return std::move(*decoded);
    return decodeGeneral(paddedText);
}

} // namespace kelvane
