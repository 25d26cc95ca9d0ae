#include "DuplicateEngine/DuplicateGroup.h"

#include "Support/Unicode.h"

namespace kelvane {

namespace {

std::string_view firstMemberPath(const DuplicateGroup& group) {
    return group.members.empty() ? std::string_view() : group.members.front().record.path.view();
}

std::string_view firstRecordPath(const DuplicateSameFileIdentityGroup& group) {
    return group.records.empty() ? std::string_view() : group.records.front().path.view();
}

} // namespace

std::strong_ordering compareDuplicatePaths(std::string_view lhs, std::string_view rhs) {
    // An ASCII text is its own canonical form, ordered by its bytes; most paths are ASCII, and
    // sorting a scan's files would otherwise spend most of its time normalising them.
    if (unicode::isASCII(lhs) && unicode::isASCII(rhs))
        return lhs <=> rhs;
    const std::strong_ordering canonical = unicode::compareCanonical(lhs, rhs);
    if (canonical != 0)
        return canonical;
    return lhs <=> rhs;
}

bool duplicateGroupPrecedes(const DuplicateGroup& lhs, const DuplicateGroup& rhs) {
    if (lhs.proof.sizeInBytes != rhs.proof.sizeInBytes)
        return lhs.proof.sizeInBytes > rhs.proof.sizeInBytes;
    if (lhs.proof.fullHash.hexDigest != rhs.proof.fullHash.hexDigest)
        return compareDuplicatePaths(lhs.proof.fullHash.hexDigest, rhs.proof.fullHash.hexDigest) <
               0;
    return compareDuplicatePaths(firstMemberPath(lhs), firstMemberPath(rhs)) < 0;
}

bool sameFileIdentityGroupPrecedes(const DuplicateSameFileIdentityGroup& lhs,
                                   const DuplicateSameFileIdentityGroup& rhs) {
    const std::strong_ordering byPath =
        compareDuplicatePaths(firstRecordPath(lhs), firstRecordPath(rhs));
    if (byPath != 0)
        return byPath < 0;
    return lhs.identity < rhs.identity;
}

} // namespace kelvane
