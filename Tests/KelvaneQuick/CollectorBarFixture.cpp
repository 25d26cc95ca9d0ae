#include "KelvaneQuick/CollectorBarFixture.h"

#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Support/UUID.h"

#include <vector>

namespace kelvane::testing {

void CollectorBarFixture::collect(ShellViewModel* viewModel, const QStringList& paths,
                                  qint64 bytes) const {
    std::vector<FileNode> nodes;
    for (const QString& path : paths) {
        FileNode node;
        node.id = UUID::random();
        node.path = path.toStdString();
        node.name = node.path.substr(node.path.rfind('/') + 1);
        node.sizeInBytes = bytes;
        nodes.push_back(std::move(node));
    }
    viewModel->cleanup()->addNodesToCollector(nodes, QStringLiteral("selection"));
}

} // namespace kelvane::testing
