#pragma once
#include <QPointer>

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QWidget;

// The editor window's controls that the scan panel drives. The window builds
// them from its dialog table and hands them over; the panel never looks for
// widgets by itself. Guarded pointers: the window may go first at exit.
struct ScanPanelControls {
    QPointer<QWidget> window;                // the editor window (owner of choosers and messages)
    QPointer<QWidget> list;                  // 1047, the editor list view
    QPointer<QLineEdit> defaultFolder;       // 1037
    QPointer<QAbstractButton> defaultFolderButton;   // 1038 "Default Folder"
    QPointer<QLabel> defaultFolderCaption;   // 1147
    QPointer<QLabel> savedNote;              // 1053
    QPointer<QAbstractButton> mediaTypes;    // 1197
    QPointer<QLabel> mediaTypesCaption;      // 1202 "Choose Media Types"
    QPointer<QAbstractButton> morePaths;     // 1259 "Add More Default Folders"
    QPointer<QAbstractButton> rescan;        // 1133 "Re-Scan Default Folders" / "Click to Cancel Scan"
    QPointer<QAbstractButton> scan;          // 1041 "Scan Folder for Music Files"
    QPointer<QCheckBox> clearList;           // 1048
    QPointer<QCheckBox> allowM4a;            // 1090
    QPointer<QProgressBar> progress;         // 1055
    QPointer<QLabel> statusLine;             // 1042, the scan status line
    QPointer<QLabel> infoLine;               // 1096
    QPointer<QLabel> hintLine;               // 1201, bottom of the window
    QPointer<QLabel> listHint;               // 1049, "Double click on item to play the file. ..."
    QPointer<QGroupBox> searchFrame;         // 1100, caption "Search" or empty
    QPointer<QLabel> playlistName;           // 1283
    QPointer<QAbstractButton> addFiles;      // 1305
    QPointer<QAbstractButton> savePlaylist;  // 1046
    QPointer<QAbstractButton> fileInfo;      // 1170
};
