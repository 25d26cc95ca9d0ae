import QtQuick
import Kelvane

// The workspace of the selected destination, built afresh on every switch with its starting
// state and its settings bindings; a destination whose view does not exist yet shows its title
// and summary.
Item {
    id: workspace

    required property ShellViewModel viewModel
    property int destination

    readonly property alias builder: builder
    readonly property alias item: loader.item

    WorkspaceBuilderPresenter {
        id: builder
        localization: workspace.viewModel.localization
        destination: workspace.destination
        onOutputsChanged: workspace.build()
    }

    Component.onCompleted: build()

    // Always a new item, so the workspace's view state starts over.
    function build() {
        loader.sourceComponent = null
        loader.source = ""
        if (!builder.isBuilt) {
            loader.sourceComponent = titleOnly
            return
        }
        const properties = builder.initialProperties
        properties.viewModel = workspace.viewModel
        loader.setSource(builder.componentUrl, properties)
    }

    Loader {
        id: loader
        objectName: "workspaceLoader"
        anchors.fill: parent
        onLoaded: bindSettings()

        function bindSettings() {
            if (!builder.isBuilt)
                return
            for (const binding of builder.settingBindings)
                settingBinding.createObject(loader.item, {
                                                "target": loader.item,
                                                "targetProperty": binding.property,
                                                "key": binding.key,
                                                "defaultValue": binding.defaultValue
                                            })
        }
    }

    Component {
        id: titleOnly

        Item {
            WorkspaceTitleBlock {
                objectName: "workspaceTitleBlock"
                width: parent.width
                title: builder.title
                subtitle: builder.summary
            }
        }
    }

    // Keeps one property of the workspace view and its stored setting equal, both ways.
    Component {
        id: settingBinding

        SettingsBinding {
            id: setting

            property QtObject target
            property string targetProperty

            function store() {
                if (setting.value !== setting.target[setting.targetProperty])
                    setting.value = setting.target[setting.targetProperty]
            }

            settings: workspace.viewModel.settings
            onValueChanged: {
                if (setting.target && setting.target[setting.targetProperty] !== setting.value)
                    setting.target[setting.targetProperty] = setting.value
            }
            Component.onCompleted: {
                setting.target[setting.targetProperty] = setting.value
                setting.target[setting.targetProperty + "Changed"].connect(setting.store)
            }
        }
    }
}
