#pragma once

// Registers the screens that are created by name in storyboard "Main": "EditorVC", the text editor
// "EditTextVC", the shape picker "ShapesVC" and the export screen the editor pushes. The editor
// builds its option bar and its three panels itself.
void registerEditorScreens();
