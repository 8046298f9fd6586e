// The app layer.
