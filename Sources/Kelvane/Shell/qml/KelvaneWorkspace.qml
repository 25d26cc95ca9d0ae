import QtQuick
import Kelvane

// The workspace of the selected destination with its starting state and its settings bindings.
// A view is built on its first visit, or ahead of it, and kept: a return shows it again with its
// starting state given back and its page at the top, as a new view would start, unless its
// builder resumes it where it was left. Building a view anew took a switch most of its time. A
// destination whose view does not exist yet shows its title and summary.
Item {
    id: workspace

    required property ShellViewModel viewModel
    property int destination
    // Whether the views not visited yet are built in the background once the window has been
    // idle a while, a slice at a time, so that a first visit shows a built view as a return does.
    property bool buildsViewsAhead: false
    property int idleMillisecondsBeforeBuildingAhead: 3000
    // The window's page that scrolls the workspace (over the footer's height while the footer
    // shows). Where it is scrolled to belongs to the view shown.
    property Flickable page: null

    readonly property alias builder: builder
    // The loader of the view on screen: a kept view's own, else the title block's.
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

    function build() {
        const left = shownKeptLoader()
        if (left !== null && page !== null)
            left.pageOffset = page.contentY - page.originY
        loader.sourceComponent = builder.isBuilt ? null : titleOnly
        let kept = keptLoaders[destination]
        if (builder.isBuilt && kept === undefined) {
            kept = keep(destination, false)
        } else if (builder.isBuilt) {
            // A view still being built ahead is finished now.
            kept.asynchronous = false
            if (!builder.resumesWhereLeft)
                startOver(kept.item)
        }
        // Shown after its state is given back, so that what it does on appearing sees that state.
        for (const key in keptLoaders)
            keptLoaders[key].visible = builder.isBuilt && Number(key) === destination
        keptLoadersChanged()
        if (kept !== left)
            placePage(builder.resumesWhereLeft ? kept.pageOffset : 0)
        if (buildsViewsAhead)
            buildAheadTimer.restart()
    }

    function shownKeptLoader() {
        for (const key in keptLoaders) {
            if (keptLoaders[key].visible)
                return keptLoaders[key]
        }
        return null
    }

    // A view opens with the window's page at its top, as its own page opens, unless it is
    // resumed where it was left; the page never keeps the place of the view shown before.
    function placePage(offset) {
        if (page !== null)
            page.contentY = page.originY + offset
    }

    // A loader for the view of `viewDestination`, or null when that view does not exist yet.
    function keep(viewDestination, ahead) {
        const kept = keptLoader.createObject(workspace, {
                                                 "destination": viewDestination,
                                                 "asynchronous": ahead,
                                                 "visible": !ahead
                                             })
        if (!kept.builder.isBuilt) {
            kept.destroy()
            return null
        }
        keptLoaders[viewDestination] = kept
        const properties = kept.builder.initialProperties
        properties.viewModel = workspace.viewModel
        kept.setSource(kept.builder.componentUrl, properties)
        return kept
    }

    // One view at a time, the next a moment after the last one is built; a switch waits for the
    // window to be idle again.
    Timer {
        id: buildAheadTimer
        interval: workspace.idleMillisecondsBeforeBuildingAhead
        running: workspace.buildsViewsAhead
        onTriggered: workspace.buildNextViewAhead()
    }
    Timer {
        id: nextViewAheadTimer
        interval: 100
        onTriggered: workspace.buildNextViewAhead()
    }

    function buildNextViewAhead() {
        if (!buildsViewsAhead || buildAheadTimer.running)
            return
        for (const key in keptLoaders) {
            if (keptLoaders[key].status === Loader.Loading)
                return
        }
        for (let next = 0; next < builder.destinationCount; ++next) {
            if (keptLoaders[next] === undefined && keep(next, true) !== null) {
                keptLoadersChanged()
                return
            }
        }
    }

    // The view's starting state given back and its page, its `scroller`, at the top.
    function startOver(view) {
        const properties = builder.initialProperties
        for (const name in properties)
            view[name] = properties[name]
        if (view.scroller)
            view.scroller.contentY = view.scroller.originY
    }

    function bindSettings(target) {
        for (const binding of target.builder.settingBindings)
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
    }

    Component {
        id: keptLoader

        Loader {
            id: kept
            property int destination
            // Where the window's page was scrolled when the view was left.
            property real pageOffset: 0
            readonly property WorkspaceBuilderPresenter builder: WorkspaceBuilderPresenter {
                localization: workspace.viewModel.localization
                destination: kept.destination
            }
            objectName: workspace.shownLoader === kept ? "workspaceLoader" : "keptWorkspaceLoader"
            anchors.fill: parent
            onLoaded: workspace.bindSettings(kept)
            onStatusChanged: {
                if (status === Loader.Ready && asynchronous)
                    nextViewAheadTimer.restart()
            }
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
