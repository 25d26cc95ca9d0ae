#include "DomainModels/FileSystemAccessScope.h"

#include "Support/Paths.h"

#include <sys/stat.h>

#include <string>

namespace kelvane::FileSystemAccessScope {
namespace {

bool isSameFile(const std::string& lhs, const std::string& rhs) {
    struct stat lhsStatus {};
    struct stat rhsStatus {};
    if (::stat(lhs.c_str(), &lhsStatus) != 0 || ::stat(rhs.c_str(), &rhsStatus) != 0)
        return false;
    return lhsStatus.st_dev == rhsStatus.st_dev && lhsStatus.st_ino == rhsStatus.st_ino;
}

} // namespace

bool contains(std::string_view rootPath, std::string_view path) {
    const std::string root = standardizedFilePath(rootPath);
    const std::string candidate = standardizedFilePath(path);
    if (root == candidate)
        return true;
    const std::string prefix = root == "/" ? root : root + "/";
    if (candidate.starts_with(prefix))
        return true;
    return isSameFile(root, candidate);
}

} // namespace kelvane::FileSystemAccessScope
