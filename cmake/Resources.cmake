# Embedded images and fonts; the look adds its files here.
set(DUSKHARROW_RESOURCE_FILES "")
