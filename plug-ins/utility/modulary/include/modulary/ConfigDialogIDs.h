#pragma once

// The Configure Plug-ins dialog, the set-name dialog and the menu action:
// their views, widgets and data, shared by the plug-in and its tests.
#include "lintel/ids.h"
#include "trellis/IControlView.h"

#include <array>
#include <cstdint>

namespace modulary {

// The menu action and its component.
inline constexpr std::uint32_t kConfigurePluginsAction = 0xB101;
inline constexpr ClassID kModularyMenuBoss{0xB107};

// Views (each a locale index of views; every locale gets the number + 1).
inline constexpr std::uint32_t kConfigureDialogView = 1800;
inline constexpr std::uint32_t kPluginInfoDialogView = 2100;
inline constexpr std::uint32_t kSetNameDialogView = 2200;
inline constexpr std::uint32_t kPluginRowView = 2000;

// The dialogs' data: OK (true) or Cancel, the changes flag, the set name.
inline constexpr TSIID kDialogAcceptedIID{0x1003};
inline constexpr TSIID kChangesMadeIID{0xB107};
inline constexpr TSIID kSetNameIID{0x1007};

// The file dialogs of Import and Export: the host's open-file dialog and the
// plug-in's save dialog, whose boolean data says "Export All Sets".
inline constexpr ClassID kImportOpenDialogBoss{0xE1B};
inline constexpr ClassID kExportSaveDialogBoss{0xB128};
inline constexpr TSIID kExportAllSetsIID{0x1003};

// The Configure Plug-ins dialog's widgets.
inline constexpr WidgetID kPluginList = 0xB102;
inline constexpr WidgetID kSetDropDown = 0xB10A;
inline constexpr WidgetID kNewButton = 0xB10C;
inline constexpr WidgetID kDeleteButton = 0xB10D;
inline constexpr WidgetID kDuplicateButton = 0xB10E;
inline constexpr WidgetID kRenameButton = 0xB10F;
inline constexpr WidgetID kImportButton = 0xB110;
inline constexpr WidgetID kExportButton = 0xB111;
inline constexpr WidgetID kRescanButton = 0xB112;
inline constexpr WidgetID kShowInfoButton = 0xB113;
// The six filter boxes, in the order of the filter's switches.
inline constexpr std::array<WidgetID, 6> kFilterBoxes = {0xB115, 0xB116, 0xB117, 0xB118, 0xB119, 0xB11A};

// A row of the plug-in list and its enable icon.
inline constexpr WidgetID kPluginRowWidget = 0xB103;
inline constexpr WidgetID kEnableIconWidget = 0xB104;
// Pictures of the rows (PNG resources, type 578).
inline constexpr std::uint32_t kCheckMarkPicture = 1001;
inline constexpr std::uint32_t kUncheckedPicture = 1002;
inline constexpr std::uint32_t kErrorPicture = 1003;
inline constexpr std::uint32_t kTolvoPicture = 1006;
inline constexpr std::uint32_t kNotTolvoPicture = 1007;
inline constexpr std::uint32_t kRequiredPicture = 1008;
inline constexpr std::uint32_t kLoadedPicture = 1010;
inline constexpr std::uint32_t kNotLoadedPicture = 1011;

// The information dialog's value fields.
inline constexpr WidgetID kInfoNameField = 0xB134;
inline constexpr WidgetID kInfoCopyrightField = 0xB153;
inline constexpr WidgetID kInfoPathField = 0xB136;
inline constexpr WidgetID kInfoVersionField = 0xB138;
inline constexpr WidgetID kInfoFormatVersionField = 0xB13A;
inline constexpr WidgetID kInfoCompatibilityField = 0xB13C;
inline constexpr WidgetID kInfoPrefixField = 0xB13E;
inline constexpr WidgetID kInfoRequiredField = 0xB140;
inline constexpr WidgetID kInfoTolvoField = 0xB142;
inline constexpr WidgetID kInfoEnabledField = 0xB144;
inline constexpr WidgetID kInfoActiveField = 0xB155;
inline constexpr WidgetID kInfoDependenciesField = 0xB146;
inline constexpr WidgetID kInfoClientsField = 0xB14F;
inline constexpr WidgetID kInfoErrorsField = 0xB14B;

// The set-name dialog's title widget and text box.
inline constexpr WidgetID kSetNameTitle = 0xB164;
inline constexpr WidgetID kSetNameBox = 0xB166;

}  // namespace modulary
