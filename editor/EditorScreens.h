#pragma once

// Registers the editor's screens in storyboard "Main": "EditorVC", the text editor "EditTextVC",
// the shape picker "ShapesVC", and the option bar and the three panels that the editor embeds by
// these identifiers ("EditorOptionsVC", "TextOptionsVC", "ShapeOptionsVC", "BackgroundOptionsVC").
void registerEditorScreens();
