import QtQuick
import Kelvane

// The workspace of the selected destination with its starting state and its settings bindings,
// built afresh on every switch, or, for a view the builder keeps, built on the first visit and
// shown again as it was left; a destination whose view does not exist yet shows its title and
// summary.
Item {
    id: workspace

    required property ShellViewModel viewModel
    property int destination

    readonly property alias builder: builder
    // The loader of the view on screen: a kept view's own, else the one for views built anew.
    readonly property Loader shownLoader: keptLoaders[destination] !== undefined
                                          && keptLoaders[destination].visible
                                          ? keptLoaders[destination] : loader
    readonly property Item item: shownLoader.item
    // The kept views' loaders by destination.
    property var keptLoaders: ({})

    WorkspaceBuilderPresenter {
        id: builder
        localization: workspace.viewModel.localization
        destination: workspace.destination
        onOutputsChanged: workspace.build()
    }

    Component.onCompleted: build()

    // A new item, so the workspace's view state starts over, unless the view is kept.
    function build() {
        loader.sourceComponent = null
        loader.source = ""
        const keeps = builder.keepsBuiltView
        if (keeps && keptLoaders[destination] === undefined) {
            const kept = keptLoader.createObject(workspace, {"destination": destination})
            load(kept)
            keptLoaders[destination] = kept
        }
        for (const key in keptLoaders)
            keptLoaders[key].visible = keeps && Number(key) === destination
        keptLoadersChanged()
        if (keeps)
            return
        if (!builder.isBuilt) {
            loader.sourceComponent = titleOnly
            return
        }
        load(loader)
    }

    function load(target) {
        const properties = builder.initialProperties
        properties.viewModel = workspace.viewModel
        target.setSource(builder.componentUrl, properties)
    }

    function bindSettings(target) {
        if (!builder.isBuilt)
            return
        for (const binding of builder.settingBindings)
            settingBinding.createObject(target.item, {
                                            "target": target.item,
                                            "targetProperty": binding.property,
                                            "key": binding.key,
                                            "defaultValue": binding.defaultValue
                                        })
    }

    Loader {
        id: loader
        objectName: workspace.shownLoader === loader ? "workspaceLoader" : ""
        anchors.fill: parent
        onLoaded: workspace.bindSettings(loader)
    }

    Component {
        id: keptLoader

        Loader {
            id: kept
            property int destination
            objectName: workspace.shownLoader === kept ? "workspaceLoader" : "keptWorkspaceLoader"
            anchors.fill: parent
            onLoaded: workspace.bindSettings(kept)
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
