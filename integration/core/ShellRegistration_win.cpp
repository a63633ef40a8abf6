/*
 * Keeps the folder verb and the M4A registration in the Windows registry. The verb is a key in the
 * classes root's directory shell, with a command subkey that holds the program's command line. The
 * M4A registration is one value under the machine-wide MCI extensions key, so writing it needs
 * administrator rights. Key closes each opened handle on every return path. The folder, cache and
 * entry-path members that Linux uses are empty here or do nothing.
 */
#include "integration/core/ShellRegistration.h"
#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <string>

namespace {
// The verb key; its default value is the menu text.
const wchar_t* const kVerbKey = L"Directory\\shell\\Melodeck.Play";
// A child of kVerbKey, so deleting the verb key removes it too.
const wchar_t* const kCommandKey = L"Directory\\shell\\Melodeck.Play\\command";
// In the local machine hive, so writing here needs administrator rights.
const wchar_t* const kMciKey = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\MCI Extensions";

// Closes a key when it goes out of scope.
class Key {
public:
    Key() = default;
    ~Key()
    {
        if (m_key)
            RegCloseKey(m_key);
    }
    // Copying is disabled so each handle is closed exactly once.
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    HKEY* out() { return &m_key; }
    HKEY get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

// A string value stored with its terminating null.
bool setString(HKEY key, const wchar_t* name, const std::wstring& value)
{
    // REG_SZ sizes are in bytes and include the null: "abc" takes (3 + 1) * 2 = 8 bytes.
    const DWORD bytes = DWORD((value.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), bytes) == ERROR_SUCCESS;
}
}

// applicationsFolder is kept as given; unlike on Linux, no default folder is looked up.
ShellRegistration::ShellRegistration(const QString& program, const QString& applicationsFolder,
                                     const QString& refreshTool)
    : m_program(program),
      m_folder(applicationsFolder),
      m_refreshTool(refreshTool)
{
}

QString ShellRegistration::userApplicationsFolder() { return QString(); }
// The shell reads the registry as it is: no cache to rebuild.
QString ShellRegistration::cacheRefreshTool() { return QString(); }
void ShellRegistration::refreshCache() const {}
QString ShellRegistration::entryPath() const { return QString(); }

bool ShellRegistration::folderVerbPresent() const
{
    Key key;
    // Only whether the key opens for reading is tested; its values are not read.
    return RegOpenKeyExW(HKEY_CLASSES_ROOT, L"Directory\\shell\\Melodeck.Play\\", 0, KEY_READ, key.out())
        == ERROR_SUCCESS;
}

bool ShellRegistration::addFolderVerb(bool)
{
    Key verb;
    // In the menu text, "&" marks the following letter as the menu's access key.
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, kVerbKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, verb.out(), nullptr)
        == ERROR_SUCCESS)
        setString(verb.get(), nullptr, L"&Play in Melodeck");
    Key command;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, kCommandKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, command.out(),
                        nullptr)
        != ERROR_SUCCESS)
        return false;
    // Forward slashes become backslashes before the program is quoted.
    const std::wstring program = QString(m_program).replace(QLatin1Char('/'), QLatin1Char('\\')).toStdWString();
    // The quoted program, then the clicked folder as "%1" in its own quotes, so a path containing
    // blanks stays one argument.
    return setString(command.get(), nullptr, L"\"" + program + L"\" \"%1\" ");
}

bool ShellRegistration::removeFolderVerb()
{
    // Deletes the verb key together with its command subkey; false when the key is missing or
    // could not be removed.
    return SHDeleteKeyW(HKEY_CLASSES_ROOT, kVerbKey) == ERROR_SUCCESS;
}

bool ShellRegistration::m4aRegisteredBefore() const
{
    Key key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kMciKey, 0, KEY_READ, key.out()) != ERROR_SUCCESS)
        return false;
    BYTE buffer[255];
    DWORD size = sizeof buffer;
    // Only whether the m4a value can be read into the buffer matters; its contents are not
    // checked.
    return RegQueryValueExW(key.get(), L"m4a", nullptr, nullptr, buffer, &size) == ERROR_SUCCESS;
}

bool ShellRegistration::registerM4a()
{
    // Any existing m4a value counts as registered.
    if (m4aRegisteredBefore())
        return true;
    // Without administrator rights nothing is said: the system's own registration decides.
    if (!IsUserAnAdmin())
        return false;
    Key key;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kMciKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.out(), nullptr)
        != ERROR_SUCCESS)
        return false;
    // The value named m4a, the one m4aRegisteredBefore() looks for.
    setString(key.get(), L"m4a", L"MPEGVideo");
    return true;
}

QString ShellRegistration::addFailedText() const
{
    // A fixed text with no path, unlike the Linux messages, which name the entry's path.
    return QStringLiteral("Can't set registry key\nYou will need administrator privileges to do this.\n"
                          "Run as administrator or from an administrator account\nto change this setting.");
}

QString ShellRegistration::removeFailedText() const
{
    return QStringLiteral("Could not set registry key\nYou will need administrator privileges to do this.\n"
                          "Run as administrator or from an administrator account\nto change this setting.");
}
