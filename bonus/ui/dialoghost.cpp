/*
 * Runs one dialog at a time against a back buffer instead of a window. The constructor switches
 * the program folder and loads the interface pack; Open then loads a dialog over the context, and
 * the input methods call the dialog's handlers directly and run Update. Check IsReady before Open,
 * because the context is set up only when the pack loads. Input before the first Open does
 * nothing.
 */
#include "bonus/ui/dialoghost.h"

#include <cctype>
#include <filesystem>

#include "bonus/engine/files.h"
#include "bonus/engine/keys.h"
#include "host/vkeys.h"

// The application with the lists and the back buffer, and no window.
class CDialogHost::Application : public GameApplication {
 public:
  Application() {
    CreateBackBuffer(SCREEN_WIDTH, SCREEN_HEIGHT);
    CreateScreenLists();
  }
};

// The program folder is shared by the whole program, so the old one is saved here and restored by
// the destructor. Hosts whose lives overlap must be destroyed in reverse order of creation.
CDialogHost::CDialogHost(const std::string& programFolder)
    : m_oldProgramFolder(GetSelvoProgramFolder()), m_app(new Application) {
  SetSelvoProgramFolder(programFolder);
  PackFailure failure;
  m_ready = m_pack.TryLoad((programFolder + "/800x600/INTERFACE").c_str(), kDynamicSlots, 0, &failure);
  if (!m_ready) {
    // GetFailure has a text whenever the pack fails to load, even if the loader gave none.
    m_failure = failure.message.empty() ? "the interface pack cannot be read" : failure.message;
    return;
  }
  m_context.Init(m_app, &m_pack);
}

CDialogHost::~CDialogHost() {
  delete m_app;
  SetSelvoProgramFolder(m_oldProgramFolder);
}

GameApplication& CDialogHost::GetApplication() { return *m_app; }

// The dialog is borrowed: its pointer stays here and in the application until the next Open. A
// failing load result is returned but does not stop the steps after it.
int32_t CDialogHost::Open(CDialog& dialog, const char* fileName) {
  m_dialog = &dialog;
  dialog.fillBackground = 1;
  dialog.backgroundColour = kDeskColour;
  const int32_t loaded = dialog.LoadCfg(&m_context, 0, 0, fileName, 1);
  m_app->SetCurrentScreen(&dialog);
  dialog.Draw(0);
  Frame();
  return loaded;
}

void CDialogHost::Frame() {
  if (m_dialog) m_dialog->Update();
}

void CDialogHost::MouseMove(int16_t x, int16_t y) {
  if (!m_dialog) return;
  m_dialog->OnMouseMove(x, y);
  Frame();
}

// The frame between press and release gives the dialog one Update with the button down.
void CDialogHost::Click(int16_t x, int16_t y) {
  if (!m_dialog) return;
  m_dialog->OnMouseMove(x, y);
  m_dialog->OnLButtonDown(x, y);
  Frame();
  m_dialog->OnLButtonUp(x, y);
  Frame();
}

void CDialogHost::Key(int32_t virtualKey, int32_t character) {
  if (!m_dialog) return;
  m_dialog->OnKeyDown(virtualKey);
  if (character) m_dialog->OnChar(character);
  m_dialog->OnKeyUp(virtualKey);
  Frame();
}

void CDialogHost::Type(const std::string& text) {
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    // Virtual keys of letters and digits are their upper-case ASCII codes, so 'a' sends key 65
    // with character 97. Other characters, except space, send key 0 and count only as characters.
    const int32_t key = std::isalnum(u) ? std::toupper(u) : u == ' ' ? host::VK_SPACE : 0;
    Key(key, u);
  }
}

// Items run as they are read, so those before an unknown one have already taken effect. The split
// at commas comes first, so text= cannot type a comma.
bool CDialogHost::Keys(const std::string& list, std::string* unknown) {
  static const struct {
    const char* name;
    int32_t key;
  } kNames[] = {{"tab", host::VK_TAB},     {"space", host::VK_SPACE},   {"enter", host::VK_RETURN},
                {"escape", host::VK_ESCAPE}, {"left", host::VK_LEFT},   {"right", host::VK_RIGHT},
                {"up", host::VK_UP},       {"down", host::VK_DOWN},     {"home", host::VK_HOME},
                {"end", host::VK_END},     {"backspace", host::VK_BACK}, {"delete", host::VK_DELETE},
                {"copy", KEY_COPY},        {"paste", KEY_PASTE},        {"cut", KEY_CUT}};
  size_t start = 0;
  // For "tab," start reaches 4, the list's size; the empty last item is skipped and start becomes
  // 5, which ends the loop.
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    const std::string item = list.substr(start, end - start);
    start = end + 1;
    if (item.empty()) continue;
    if (item.rfind("text=", 0) == 0) {
      Type(item.substr(5));
      continue;
    }
    if (item.size() == 1) {
      Type(item);
      continue;
    }
    bool found = false;
    for (const auto& row : kNames) {
      if (item != row.name) continue;
      // Space types itself as a character too.
      Key(row.key, row.key == host::VK_SPACE ? ' ' : 0);
      found = true;
    }
    if (!found) {
      if (unknown) *unknown = item;
      return false;
    }
  }
  return true;
}

int32_t CDialogHost::Pixel(int16_t x, int16_t y) const {
  const CDibImage* buffer = m_app->GetBackBuffer();
  // No colour is negative, so -1 can only mean that there is no such pixel.
  if (!buffer || x < 0 || y < 0 || x >= buffer->width || y >= buffer->height) return -1;
  // Bytes lie blue, green, red: 4F 40 24 reads back as 0x24404F.
  const uint8_t* p = buffer->GetBits() + static_cast<size_t>(y) * buffer->GetPitch() + static_cast<size_t>(x) * 3;
  return (p[2] << 16) | (p[1] << 8) | p[0];
}

bool CDialogHost::LinkDataTree(const std::string& from, const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path interface = fs::path(folder) / "800x600" / "INTERFACE";
  fs::create_directories(interface, error);
  if (error) return false;
  for (const auto& entry : fs::directory_iterator(fs::path(from) / "800x600" / "INTERFACE", error)) {
    // The target is made absolute because a relative one would be looked up from the link's own
    // folder. A name already present in the folder makes this fail.
    fs::create_symlink(fs::absolute(entry.path()), interface / entry.path().filename(), error);
    if (error) return false;
  }
  // A source folder that cannot be opened gives an empty loop, so its error is seen only here.
  if (error) return false;
  fs::create_directory_symlink(fs::absolute(fs::path(from) / "DICTIONARY"), fs::path(folder) / "DICTIONARY", error);
  if (error) return false;
  // The help pages, when the tree has them.
  if (fs::is_directory(fs::path(from) / "800x600" / "HELP"))
    fs::create_directory_symlink(fs::absolute(fs::path(from) / "800x600" / "HELP"), fs::path(folder) / "800x600" / "HELP",
                                 error);
  return !error;
}
