// The options page a game describes, built, read back and explained.
#include "shell/optionspage.h"

#include <string>
#include <vector>

#include "kivlib/platform/services.h"
#include "shell/settingsdialog.h"

namespace {

// The first group with the number wins, and groups with present false are found too. The pointer
// leads into page.groups, so it holds only while that vector is unchanged.
const OptionsPageGroup* FindGroup(const OptionsPage& page, int group) {
  for (const OptionsPageGroup& described : page.groups)
    if (described.group == group) return &described;
  return nullptr;
}

}  // namespace

std::vector<SettingsHelpItem> OptionsPage::HelpRows() const {
  std::vector<SettingsHelpItem> rows;
  for (const OptionsPageHelp& row : help) {
    const OptionsPageGroup* group = FindGroup(*this, row.group);
    if (!group) {
      // A group without a description gives a single row of index 0, and only here does the row's
      // own kind count.
      rows.push_back({row.group, 0, row.kind, nullptr});
      continue;
    }
    const int count = group->IsRadio() ? static_cast<int>(group->labelKeys.size()) : 1;
    for (int i = 0; i < count; ++i) rows.push_back({row.group, i, group->IsRadio() ? 'R' : 'C', nullptr});
  }
  return rows;
}

// Must give as many keys as HelpRows gives rows, in the same order, because the two lists are
// paired by position; a change to the count in one belongs in the other.
std::vector<std::string> OptionsPage::HelpKeys() const {
  std::vector<std::string> keys;
  for (const OptionsPageHelp& row : help) {
    const OptionsPageGroup* group = FindGroup(*this, row.group);
    const int count = group && group->IsRadio() ? static_cast<int>(group->labelKeys.size()) : 1;
    // With first 4 and three labels the keys end in 4, 5 and 6; a row with its own key repeats it
    // for each button.
    for (int i = 0; i < count; ++i) keys.push_back(row.key ? row.key : rolloverPrefix + std::to_string(row.first + i));
  }
  return keys;
}

void OptionsPage::Build(SettingsDialog* dialog, kivText* helpText, const std::function<void()>& ownPart) const {
  for (const OptionsPageGroup& group : groups) {
    if (!group.present) continue;
    switch (group.kind) {
      case 'R':
        dialog->AddRadioGroupByKey(group.group, GetString(group.titleKey), group.x, group.y, group.width,
                                   static_cast<int>(group.labelKeys.size()), group.labelKeys.data(),
                                   group.secondColumnX);
        break;
      case 'N':
        dialog->AddRadioGroup(group.group, GetString(group.titleKey), group.x, group.y, group.width,
                              static_cast<int>(group.labelKeys.size()), group.labelKeys.data(), group.secondColumnX);
        break;
      case 'W': {
        std::vector<const char*> labels;
        // Unlike the 'R' case, which hands over the keys, the row is given the looked-up texts.
        for (const char* key : group.labelKeys) labels.push_back(GetString(key));
        dialog->AddRadioRow(group.group, GetString(group.titleKey), group.x, group.y, group.width,
                            static_cast<int>(labels.size()), labels.data(), group.secondColumnX, group.thirdX);
        break;
      }
      case 'C':
        dialog->AddCheckBox(group.group, GetString(group.titleKey), group.x, group.y);
        break;
      default:
        dialog->AddGroupBox(group.group, GetString(group.titleKey), group.x, group.y, group.width, group.height);
        break;
    }
  }
  // An empty std::function throws when called, hence the test.
  if (ownPart) ownPart();
  dialog->AddHelpBox(helpGroup, helpX, helpY, helpWidth, helpLines, helpText);
  // A second pass, so the stored options are set only once every control, the game's own included,
  // has been added. A stored 0 makes no call for a check box, which stays as AddCheckBox left it.
  for (const OptionsPageGroup& group : groups) {
    if (!group.present || !group.read) continue;
    if (group.IsRadio())
      dialog->SetRadioSelection(group.group, group.read());
    else if (group.kind == 'C' && group.read())
      dialog->SetChecked(group.group);
  }
}

int OptionsPage::Choice(SettingsDialog* dialog, int group) const {
  const OptionsPageGroup* described = FindGroup(*this, group);
  // The 0 for an unknown group looks the same as the first radio button or a cleared check box.
  if (!described) return 0;
  return described->IsRadio() ? dialog->GetRadioSelection(group) : dialog->IsChecked(group) ? 1 : 0;
}

// A group that is not present is never written, so its stored option stays untouched.
void OptionsPage::Apply(SettingsDialog* dialog) const {
  for (const OptionsPageGroup& group : groups)
    if (group.present && group.write) group.write(Choice(dialog, group.group));
}
