// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#pragma once

// Form1's controls by what they are for. Each is named by its object name (Text1, Label7,
// Command4...), which screen readers, the tests and the window description use too, and typed by
// its kind: a misspelt name, or a label's name where a box is read, does not compile. The handlers
// read and write the boxes and labels; no handler names a button. A button's name is its row's in
// the window description (shell/description.cpp), beside the handler it runs; the names are here
// for what presses a button by name, such as the tests.
namespace runtime {

struct TextBoxName
{
    const char *objectName;
};

struct LabelName
{
    const char *objectName;
};

struct ButtonName
{
    const char *objectName;
};

namespace controls {

inline constexpr const char *window = "Form1";

inline constexpr TextBoxName firstOperand{"Text1"};
inline constexpr TextBoxName secondOperand{"Text2"};

inline constexpr LabelName sign{"Label1"}; // the sign of the last operation
inline constexpr LabelName result{"Label2"};
inline constexpr LabelName message{"Label7"}; // what went wrong in the last operation
inline constexpr LabelName aboutLine1{"Label3"};
inline constexpr LabelName aboutLine2{"Label4"};
inline constexpr LabelName aboutLine3{"Label5"};
inline constexpr LabelName aboutLine4{"Label6"};

inline constexpr ButtonName addButton{"Command1"}; // Topla
inline constexpr ButtonName subtractButton{"Command2"}; // Çıkart
inline constexpr ButtonName multiplyButton{"Command3"}; // Çarp
inline constexpr ButtonName divideButton{"Command4"}; // Böl
inline constexpr ButtonName clearButton{"Command5"}; // Temizle
inline constexpr ButtonName quitButton{"Command6"}; // Çıkış
inline constexpr ButtonName shutDownButton{"Command7"}; // Bilgisayarı Kapat
inline constexpr ButtonName restartButton{"Command8"}; // Bilgisayarı Yeniden Başlat
inline constexpr ButtonName aboutButton{"Command9"}; // Hakkında

} // namespace controls

} // namespace runtime
