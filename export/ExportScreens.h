#pragma once

// Registers the export screen in storyboard "Main" under "ExportVC".
void registerExportScreens();
