// The qip layer.
