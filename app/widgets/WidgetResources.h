#pragma once

// Registers the client's picture and style-sheet bundle (":/img/...") once.
// The bundle lives in a static library, so every widget that draws from it
// calls this before loading a picture.
void initWidgetResources();
